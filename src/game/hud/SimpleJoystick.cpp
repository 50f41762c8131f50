/*
 * Turns one finger's movement into a pair of axis values. A press claims the stick by pointer id,
 * drags from that id move it, and Release, reached by lifting the finger or by disabling, puts
 * everything back to rest. Offsets are measured from _intermediateStickPosition, the stick's
 * current centre, which moves with a snapped or dragged base.
 */
#include "hud/SimpleJoystick.h"

#include "core/GameContext.h"

#include <cmath>

using namespace Platform;

namespace Gravemoor {

namespace {
bool Follows(ControlMovementDirection axes, ControlMovementDirection axis) { return (int(axes) & int(axis)) != 0; }
}  // namespace

void SimpleJoystick::Awake() {
  Game().joystick = this;
  if (Stick) _stickTransform = Stick->Rect();
  if (JoystickBase) _baseTransform = JoystickBase->Rect();
  if (_stickTransform) _initialStickPosition = _intermediateStickPosition = _stickTransform->AnchoredPosition();
  if (_baseTransform) _initialBasePosition = _baseTransform->AnchoredPosition();
  // Computed once, so the scaling in OnDrag keeps the range set at this point. The rest positions
  // above are also read here, before any touch moves the images.
  _oneOverMovementRange = 1 / MovementRange;
  if (HideOnRelease) Hide(true);
}

void SimpleJoystick::Hide(bool isHidden) {
  if (JoystickBase) JoystickBase->gameObject().SetActive(!isHidden);
  if (Stick) Stick->gameObject().SetActive(!isHidden);
}

const Camera* SimpleJoystick::EventCamera(const PointerEventData& e) {
  // An event without a press camera uses the last one seen.
  if (e.pressEventCamera) CurrentEventCamera = e.pressEventCamera;
  return CurrentEventCamera;
}

void SimpleJoystick::MoveTo(RectTransform& rect, Vector2 screen, const Camera* camera) {
  Vector3 world;
  if (rect.ScreenPointToWorldPointInRectangle(screen, camera, world)) rect.transform().SetPosition(world);
}

void SimpleJoystick::OnPointerDown(PointerEventData& e) {
  // A second finger landing on the stick's area does not take it from the first.
  if (held_ && e.pointerId != finger_) return;
  held_ = true;
  finger_ = e.pointerId;
  if (HideOnRelease) Hide(false);
  if (!_stickTransform || !_baseTransform) return;
  // Without snapping the centre stays at rest, so the press itself already deflects the stick,
  // just as a drag to that point would.
  if (!SnapsToFinger) {
    OnDrag(e);
    return;
  }
  const Camera* camera = EventCamera(e);
  MoveTo(*_baseTransform, e.position, camera);
  MoveTo(*_stickTransform, e.position, camera);
  // Base and stick now share the touch point, which becomes the centre; the values stay 0 until
  // the finger drags.
  _intermediateStickPosition = _stickTransform->AnchoredPosition();
}

void SimpleJoystick::OnDrag(PointerEventData& e) {
  if (!held_ || e.pointerId != finger_ || !_stickTransform || !_baseTransform) return;
  MoveTo(*_stickTransform, e.position, EventCamera(e));
  Vector2 p = _stickTransform->AnchoredPosition();
  // An axis that is not followed is pinned to the centre, so its offset and its value are 0.
  if (!Follows(JoystickMoveAxis, ControlMovementDirection::Horizontal)) p.x = _intermediateStickPosition.x;
  if (!Follows(JoystickMoveAxis, ControlMovementDirection::Vertical)) p.y = _intermediateStickPosition.y;
  _stickTransform->SetAnchoredPosition(p);

  Vector2 offset = p - _intermediateStickPosition;
  float length = offset.Magnitude();
  if (length > MovementRange) {
    Vector2 direction = offset / length;
    if (MoveBase && SnapsToFinger) {
      // With a range of 50 and an offset of 80 to the right, base and centre both move 30, leaving
      // the stick 50 from the centre and the value at 1. Otherwise the stick itself is pulled back
      // to 50.
      Vector2 shift = direction * (length - MovementRange);
      _baseTransform->SetAnchoredPosition(_baseTransform->AnchoredPosition() + shift);
      _intermediateStickPosition = _intermediateStickPosition + shift;
    } else {
      _stickTransform->SetAnchoredPosition(_intermediateStickPosition + direction * MovementRange);
    }
  }
  Vector2 d = (_stickTransform->AnchoredPosition() - _intermediateStickPosition) * _oneOverMovementRange;
  HorizontalValue = Mathf::Clamp(d.x, -1, 1);
  VerticalValue = Mathf::Clamp(d.y, -1, 1);
}

void SimpleJoystick::OnPointerUp(PointerEventData& e) {
  if (held_ && e.pointerId == finger_) Release();
}

void SimpleJoystick::OnDisable() {
  if (held_) Release();
}

void SimpleJoystick::Release() {
  held_ = false;
  if (_baseTransform) _baseTransform->SetAnchoredPosition(_initialBasePosition);
  if (_stickTransform) _stickTransform->SetAnchoredPosition(_initialStickPosition);
  HorizontalValue = VerticalValue = 0;
  // The centre must return with the stick, or the next unsnapped press would be measured from an
  // old place.
  _intermediateStickPosition = _initialStickPosition;
  if (HideOnRelease) Hide(true);
}

}  // namespace Gravemoor
