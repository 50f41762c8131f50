// The on-screen joystick of the touch scheme: a finger's offset from the stick's rest point
// becomes HorizontalValue and VerticalValue in -1..1, which the motor reads every frame.
//
// Level authors set: MovementRange, HideOnRelease, MoveBase, SnapsToFinger,
// JoystickMoveAxis, JoystickBase, Stick, TouchZone.
#pragma once

#include "Scripts/ControlMovementDirection.h"
#include "platform/Camera.h"
#include "platform/UI.h"

namespace Gravemoor {

class SimpleJoystick : public Platform::Behaviour {
 public:
  static inline Platform::Handle<SimpleJoystick> Instance;

  Platform::Handle<Platform::Camera> CurrentEventCamera;
  float MovementRange = 50;
  bool HideOnRelease = false;
  bool MoveBase = true;
  bool SnapsToFinger = true;
  ControlMovementDirection JoystickMoveAxis = ControlMovementDirection::Both;
  Platform::Handle<Platform::Image> JoystickBase;
  Platform::Handle<Platform::Image> Stick;
  Platform::Handle<Platform::RectTransform> TouchZone;
  float HorizontalValue = 0;
  float VerticalValue = 0;

  void Awake() override { Instance = this; }

  static void Reflect(Platform::TypeBuilder<SimpleJoystick>& t) {
    using J = SimpleJoystick;
    t.Field("MovementRange", &J::MovementRange)
        .Field("HideOnRelease", &J::HideOnRelease)
        .Field("MoveBase", &J::MoveBase)
        .Field("SnapsToFinger", &J::SnapsToFinger)
        .Field("JoystickMoveAxis", &J::JoystickMoveAxis)
        .Field("JoystickBase", &J::JoystickBase)
        .Field("Stick", &J::Stick)
        .Field("TouchZone", &J::TouchZone)
        .Field("HorizontalValue", &J::HorizontalValue)
        .Field("VerticalValue", &J::VerticalValue);
  }
};

}  // namespace Gravemoor
