#include "hud/Touchpad.h"

#include <cmath>

using namespace Platform;

namespace Gravemoor {

namespace {
bool Follows(ControlMovementDirection axes, ControlMovementDirection axis) { return (int(axes) & int(axis)) != 0; }
}  // namespace

void Touchpad::OnPointerDown(PointerEventData& e) {
  if (_isCurrentlyTweaking && e.pointerId != finger_) return;
  _isCurrentlyTweaking = true;
  finger_ = e.pointerId;
  speed_ = {};
  OnDrag(e);
}

void Touchpad::OnDrag(PointerEventData& e) {
  if (!_isCurrentlyTweaking || e.pointerId != finger_) return;
  if (Follows(ControlMoveAxis, ControlMovementDirection::Horizontal)) moved_.x += e.delta.x;
  if (Follows(ControlMoveAxis, ControlMovementDirection::Vertical)) moved_.y += e.delta.y;
  _lastDragFrameNumber = int(Time::FrameCount());
}

void Touchpad::OnPointerUp(PointerEventData& e) {
  if (_isCurrentlyTweaking && e.pointerId == finger_) _isCurrentlyTweaking = false;
}

// A hidden pad's frame tick stops, so values left standing would turn the camera on and on
// (the camera still looks while a note is read).
void Touchpad::OnDisable() {
  _isCurrentlyTweaking = false;
  Stop();
}

void Touchpad::Stop() {
  moved_ = speed_ = {};
  HorizontalValue = VerticalValue = 0;
}

void Touchpad::Update() {
  const float dt = Time::DeltaTime();
  Vector2 share = moved_;
  moved_ = {};
  if (_isCurrentlyTweaking) {
    speed_ = dt > 0 ? share * (1 / dt) : Vector2{};
  } else if (PreserveInertia) {
    speed_ = speed_ * std::exp(-Friction * dt);
    share = share + speed_ * dt;
  } else {
    speed_ = {};
  }
  HorizontalValue = share.x;
  VerticalValue = share.y;
}

}  // namespace Gravemoor
