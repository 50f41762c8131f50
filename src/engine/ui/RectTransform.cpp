/*
 * Works out the size and position of rectangles from the parent's frame, the anchors and the
 * pivot. FrameOf climbs to the nearest canvas and computes the sizes on the way back, so they
 * follow a change of screen or parent without a cache. Positions are stored instead: Apply writes
 * them to the transform, and Sync reads back moves made there directly, which it notices by a
 * transform version other than the one last recorded.
 */
#include "platform/UI.h"

namespace Platform {

namespace {

RectFrame ParentFrame(const Transform& t) { return t.Parent() ? FrameOf(*t.Parent()) : RectFrame{}; }

// The anchor point, in the parent's units relative to the parent's pivot.
Vector2 AnchorReference(const RectTransform& r, const RectFrame& parent) {
  // For a parent 200 wide with a centred pivot, the left edge is -100. Anchors 0.5 to 1 with an
  // own pivot of 0.5 then give -100 + 200 * 0.75 = 50.
  Vector2 lowerLeft{-parent.pivot.x * parent.size.x, -parent.pivot.y * parent.size.y};
  Vector2 span = r.anchorMax - r.anchorMin;
  return {lowerLeft.x + parent.size.x * (r.anchorMin.x + span.x * r.pivot.x),
          lowerLeft.y + parent.size.y * (r.anchorMin.y + span.y * r.pivot.y)};
}

}  // namespace

RectFrame FrameOf(const Transform& t) {
  // A canvas ends the climb, even if it has a RectTransform of its own. An object with neither
  // component passes its parent's frame on unchanged.
  if (auto* canvas = t.GetComponent<Canvas>()) return {canvas->Size(), {0.5f, 0.5f}};
  auto* r = t.GetComponent<RectTransform>();
  return r ? r->FrameIn(ParentFrame(t)) : ParentFrame(t);
}

RectFrame RectTransform::FrameIn(const RectFrame& parent) const {
  Vector2 span = anchorMax - anchorMin;
  // The delta is added to the anchored span: in a parent 200 wide, anchors 0 to 1 with -24 give
  // 176, while equal anchors give the delta alone.
  return {{parent.size.x * span.x + sizeDelta.x, parent.size.y * span.y + sizeDelta.y}, pivot};
}

void RectTransform::Awake() {
  // This must run before placed_ is set: Sync then does nothing, and a position assigned earlier
  // is not replaced by the transform's.
  Apply();
  placed_ = true;
}

// A move of the transform by the game (not by us) is a new anchored position.
void RectTransform::Sync() const {
  if (!placed_ || transform().Version() == appliedVersion_) return;
  Vector3 local = transform().LocalPosition();
  anchoredPosition_ = Vector2{local.x, local.y} - AnchorReference(*this, ParentFrame(transform()));
  appliedVersion_ = transform().Version();
}

Vector2 RectTransform::AnchoredPosition() const {
  Sync();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  anchoredPosition_ = position;
  // Before Awake the position is only remembered; Awake applies it.
  if (placed_) Apply();
}

void RectTransform::Apply() { Apply(ParentFrame(transform())); }

void RectTransform::Apply(const RectFrame& parent) {
  // A move made by the game is taken over first, or the write below would undo it.
  Sync();
  Vector2 p = AnchorReference(*this, parent) + anchoredPosition_;
  Vector3 local = transform().LocalPosition();
  // The layout decides x and y; z stays as the transform has it.
  if (local.x != p.x || local.y != p.y) transform().SetLocalPosition({p.x, p.y, local.z});
  appliedVersion_ = transform().Version();
}

Rect RectTransform::GetRect() const {
  RectFrame frame = FrameOf(transform());
  // The rectangle is in local units with the pivot at the origin: 100 by 40 with a centred pivot
  // starts at -50, -20.
  return {-frame.pivot.x * frame.size.x, -frame.pivot.y * frame.size.y, frame.size.x, frame.size.y};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  Rect r = GetRect();
  const Transform& t = transform();
  // The order is bottom left, top left, top right, bottom right. Dropdown relies on it, taking 0
  // and 3 as the lower edge.
  corners[0] = t.TransformPoint({r.x, r.y, 0});
  corners[1] = t.TransformPoint({r.x, r.y + r.height, 0});
  corners[2] = t.TransformPoint({r.x + r.width, r.y + r.height, 0});
  corners[3] = t.TransformPoint({r.x + r.width, r.y, 0});
}

bool RectTransform::ScreenPointToWorldPointInRectangle(Vector2 screenPoint, const Camera* camera, Vector3& world) const {
  // Without a camera, screen pixels are taken as world units and the ray points straight forward.
  Ray ray = camera ? camera->ScreenPointToRay(screenPoint) : Ray{{screenPoint.x, screenPoint.y, 0}, Vector3::Forward()};
  Vector3 normal = transform().Forward();
  float facing = Vector3::Dot(ray.direction, normal);
  // A ray almost parallel to the plane has no usable crossing, and the division below would blow
  // up.
  if (std::fabs(facing) < 1e-6f) return false;
  world = ray.GetPoint(Vector3::Dot(transform().Position() - ray.origin, normal) / facing);
  return true;
}

bool RectTransform::Contains(Vector2 screenPoint, const Camera* camera) const {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(screenPoint, camera, world)) return false;
  // Testing in local space makes the check hold for rotated and scaled rectangles as well. Points
  // on the edge count as inside.
  Vector3 local = transform().InverseTransformPoint(world);
  Rect r = GetRect();
  return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

}  // namespace Platform
