#include "hud/Touchpad.h"

using namespace Platform;

namespace Gravemoor {

namespace {
bool Follows(ControlMovementDirection axes, ControlMovementDirection axis) { return (int(axes) & int(axis)) != 0; }
}  // namespace

void Touchpad::OnPointerDown(PointerEventData& e) {
  if (_isCurrentlyTweaking && e.pointerId != finger_) return;
  _isCurrentlyTweaking = true;
  finger_ = e.pointerId;
  OnDrag(e);
}

void Touchpad::OnDrag(PointerEventData& e) {
  if (!_isCurrentlyTweaking || e.pointerId != finger_) return;
  if (Follows(ControlMoveAxis, ControlMovementDirection::Horizontal)) HorizontalValue = e.delta.x;
  if (Follows(ControlMoveAxis, ControlMovementDirection::Vertical)) VerticalValue = e.delta.y;
  _lastDragFrameNumber = int(Time::FrameCount());
}

void Touchpad::OnPointerUp(PointerEventData& e) {
  if (_isCurrentlyTweaking && e.pointerId == finger_) Lift();
}

// A hidden pad's frame tick stops, so values left standing would turn the camera on and on
// (the camera still looks while a note is read).
void Touchpad::OnDisable() {
  _isCurrentlyTweaking = false;
  HorizontalValue = VerticalValue = 0;
}

void Touchpad::Lift() {
  _isCurrentlyTweaking = false;
  if (!PreserveInertia) HorizontalValue = VerticalValue = 0;
}

void Touchpad::Update() {
  if (_isCurrentlyTweaking && _lastDragFrameNumber < Time::FrameCount() - 2) HorizontalValue = VerticalValue = 0;
  if (PreserveInertia && !_isCurrentlyTweaking) {
    float glide = Mathf::Clamp(Friction * Time::DeltaTime(), 0, 1);
    HorizontalValue += (0 - HorizontalValue) * glide;
    VerticalValue += (0 - VerticalValue) * glide;
  }
}

}  // namespace Gravemoor
