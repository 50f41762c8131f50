// The camera's projection: a perspective view along the object's +Z, with y up on screen
// and screen pixels counted from the bottom left.
#include "platform/Camera.h"

#include <cmath>

#include "engine/input/InputState.h"
#include "engine/scene/World.h"

namespace Platform {

namespace {
// Half the view's width and height at one unit in front of the camera.
Vector2 HalfExtentAtOne(const Camera& c) {
  float tanHalf = std::tan(c.fieldOfView * 0.5f * Mathf::Deg2Rad);
  return {tanHalf * c.Aspect(), tanHalf};
}
}  // namespace

Camera* Camera::Main() {
  for (Camera* c : Engine::World::Current().Enabled<Camera>())
    if (c->CompareTag("MainCamera")) return c;
  return nullptr;
}

Rect Camera::PixelRect() const {
  const Engine::InputState& screen = *Engine::World::Current().Service<Engine::InputState>();
  float w = float(screen.screenWidth), h = float(screen.screenHeight);
  return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

float Camera::Aspect() const {
  Rect r = PixelRect();
  return r.height > 0 ? r.width / r.height : 1;
}

Ray Camera::ScreenPointToRay(Vector2 screenPoint) const {
  Vector3 onNear = ScreenToWorldPoint({screenPoint.x, screenPoint.y, nearClipPlane});
  return {onNear, (onNear - transform().Position()).Normalized()};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 local = transform().InverseTransformDirection(world - transform().Position());
  Rect r = PixelRect();
  Vector2 half = HalfExtentAtOne(*this);
  float z = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
  float nx = local.x / (z * half.x), ny = local.y / (z * half.y);
  return {r.x + (nx + 1) * 0.5f * r.width, r.y + (ny + 1) * 0.5f * r.height, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Rect r = PixelRect();
  Vector2 half = HalfExtentAtOne(*this);
  float nx = r.width > 0 ? (screen.x - r.x) / r.width * 2 - 1 : 0;
  float ny = r.height > 0 ? (screen.y - r.y) / r.height * 2 - 1 : 0;
  Vector3 local{nx * half.x * screen.z, ny * half.y * screen.z, screen.z};
  return transform().Position() + transform().TransformDirection(local);
}

}  // namespace Platform
