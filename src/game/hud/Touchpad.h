// The look touchpad of the touch scheme: the finger's movement over it in screen pixels
// becomes HorizontalValue and VerticalValue (right and up positive), this frame's share,
// which the camera turns by in its late tick. The turning stops in the frame the finger
// stops; after a release, with PreserveInertia, the view glides on at the finger's last
// speed, falling off by Friction per second (at 30 it is all but still within a tenth of a
// second). It answers only the finger that pressed it, so another finger can walk with the
// joystick at the same time.
//
// Level authors set: PreserveInertia, Friction, ControlMoveAxis. The fields with a leading
// underscore and the values are state.
#pragma once

#include "core/GameContext.h"
#include "hud/ControlMovementDirection.h"
#include "platform/Camera.h"
#include "platform/UI.h"

namespace Gravemoor {

class Touchpad : public Platform::Behaviour,
                 public Platform::IPointerDownHandler,
                 public Platform::IPointerUpHandler,
                 public Platform::IDragHandler {
 public:

  Platform::Handle<Platform::Camera> CurrentEventCamera;
  bool PreserveInertia = true;
  float Friction = 30;
  int _lastDragFrameNumber = 0;
  bool _isCurrentlyTweaking = false;
  float HorizontalValue = 0;
  float VerticalValue = 0;
  ControlMovementDirection ControlMoveAxis = ControlMovementDirection::Both;

  void Awake() override { Game().touchpad = this; }
  void Update() override;
  // A finger cut off by a panel that hid the pad counts as lifted, and the turning stops.
  void OnDisable() override;
  void OnPointerDown(Platform::PointerEventData& e) override;
  void OnDrag(Platform::PointerEventData& e) override;
  void OnPointerUp(Platform::PointerEventData& e) override;

  static void Reflect(Platform::TypeBuilder<Touchpad>& t) {
    using T = Touchpad;
    t.Field("CurrentEventCamera", &T::CurrentEventCamera).State()
        .Field("PreserveInertia", &T::PreserveInertia)
        .Field("Friction", &T::Friction).Range(0, 1000)
        .Field("_lastDragFrameNumber", &T::_lastDragFrameNumber).State()
        .Field("_isCurrentlyTweaking", &T::_isCurrentlyTweaking).State()
        .Field("HorizontalValue", &T::HorizontalValue).State()
        .Field("VerticalValue", &T::VerticalValue).State()
        .Field("ControlMoveAxis", &T::ControlMoveAxis);
  }

 private:
  void Stop();
  int finger_ = 0;
  Platform::Vector2 moved_;  // since the last frame
  Platform::Vector2 speed_;  // of the finger in its last frame, in pixels per second
};

}  // namespace Gravemoor
