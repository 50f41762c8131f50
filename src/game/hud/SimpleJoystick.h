// The on-screen joystick of the touch scheme: a finger's offset from where it touched
// becomes HorizontalValue and VerticalValue in -1..1 (right and forward positive), which
// the motor reads every frame. The stick follows the finger within MovementRange; with
// SnapsToFinger the base jumps to the touch, and with MoveBase as well it is dragged along
// by a finger that leaves the range. Several fingers work at once: this control answers
// only the finger that pressed it.
//
// Level authors set: MovementRange, HideOnRelease, MoveBase, SnapsToFinger,
// JoystickMoveAxis, JoystickBase, Stick (the two images, children of the joystick's touch
// area), TouchZone. The fields with a leading underscore and the values are state.
#pragma once

#include "hud/ControlMovementDirection.h"
#include "platform/Camera.h"
#include "platform/UI.h"

namespace Gravemoor {

class SimpleJoystick : public Platform::Behaviour,
                       public Platform::IPointerDownHandler,
                       public Platform::IPointerUpHandler,
                       public Platform::IDragHandler {
 public:

  Platform::Handle<Platform::Camera> CurrentEventCamera;
  float MovementRange = 50;
  bool HideOnRelease = false;
  bool MoveBase = true;
  bool SnapsToFinger = true;
  ControlMovementDirection JoystickMoveAxis = ControlMovementDirection::Both;
  Platform::Handle<Platform::Image> JoystickBase;
  Platform::Handle<Platform::Image> Stick;
  Platform::Handle<Platform::RectTransform> TouchZone;
  Platform::Vector2 _initialStickPosition;
  Platform::Vector2 _intermediateStickPosition;
  Platform::Vector2 _initialBasePosition;
  Platform::Handle<Platform::RectTransform> _baseTransform;
  Platform::Handle<Platform::RectTransform> _stickTransform;
  float _oneOverMovementRange = 0;
  float HorizontalValue = 0;
  float VerticalValue = 0;

  void Awake() override;
  // A finger that the pause menu or another panel cut off lets go of the stick, so the
  // player does not walk on alone once the controls come back.
  void OnDisable() override;
  void OnPointerDown(Platform::PointerEventData& e) override;
  void OnDrag(Platform::PointerEventData& e) override;
  void OnPointerUp(Platform::PointerEventData& e) override;
  void Hide(bool isHidden);

  static void Reflect(Platform::TypeBuilder<SimpleJoystick>& t) {
    using J = SimpleJoystick;
    t.Field("CurrentEventCamera", &J::CurrentEventCamera).State()
        .Field("MovementRange", &J::MovementRange).Range(1, 100000)
        .Field("HideOnRelease", &J::HideOnRelease)
        .Field("MoveBase", &J::MoveBase)
        .Field("SnapsToFinger", &J::SnapsToFinger)
        .Field("JoystickMoveAxis", &J::JoystickMoveAxis)
        .Field("JoystickBase", &J::JoystickBase).Required()
        .Field("Stick", &J::Stick).Required()
        .Field("TouchZone", &J::TouchZone)
        .Field("_initialStickPosition", &J::_initialStickPosition).State()
        .Field("_intermediateStickPosition", &J::_intermediateStickPosition).State()
        .Field("_initialBasePosition", &J::_initialBasePosition).State()
        .Field("_baseTransform", &J::_baseTransform).State()
        .Field("_stickTransform", &J::_stickTransform).State()
        .Field("_oneOverMovementRange", &J::_oneOverMovementRange).State()
        .Field("HorizontalValue", &J::HorizontalValue).State()
        .Field("VerticalValue", &J::VerticalValue).State()
        .Method("Hide", &J::Hide);
  }

 private:
  const Platform::Camera* EventCamera(const Platform::PointerEventData& e);
  void MoveTo(Platform::RectTransform& rect, Platform::Vector2 screen, const Platform::Camera* camera);
  void Release();
  int finger_ = 0;
  bool held_ = false;
};

}  // namespace Gravemoor
