// The look touchpad of the touch scheme: each drag's movement in screen pixels becomes
// HorizontalValue and VerticalValue, which the camera reads every late tick.
//
// Level authors set: PreserveInertia, Friction, ControlMoveAxis.
#pragma once

#include "Scripts/ControlMovementDirection.h"
#include "platform/Camera.h"
#include "platform/Scene.h"

namespace Gravemoor {

class Touchpad : public Platform::Behaviour {
 public:
  static inline Platform::Handle<Touchpad> Instance;

  Platform::Handle<Platform::Camera> CurrentEventCamera;
  bool PreserveInertia = true;
  float Friction = 3;
  float HorizontalValue = 0;
  float VerticalValue = 0;
  ControlMovementDirection ControlMoveAxis = ControlMovementDirection::Both;

  void Awake() override { Instance = this; }

  static void Reflect(Platform::TypeBuilder<Touchpad>& t) {
    t.Field("PreserveInertia", &Touchpad::PreserveInertia)
        .Field("Friction", &Touchpad::Friction)
        .Field("HorizontalValue", &Touchpad::HorizontalValue)
        .Field("VerticalValue", &Touchpad::VerticalValue)
        .Field("ControlMoveAxis", &Touchpad::ControlMoveAxis);
  }
};

}  // namespace Gravemoor
