// The player's motor: walking and sprinting on stamina, crouching, jumping, gravity, the
// ground probe, a head bob made by oscillating the capsule height, and turning the body to
// the camera's heading. It drives the capsule character controller on the same object;
// input comes from the named axes and keys on the desktop scheme and from the on-screen
// joystick on the touch scheme.
//
// Level authors set: MoveSpeed, SprintSpeed, SpeedChangeRate, JumpHeight, Gravity, the
// ground probe (GroundedOffset, GroundedRadius, GroundLayers), Camera, FPSHandParent and the
// head bob (heightChangeSpeed, heightDelta; the stored head-bob share scales its height).
// Hooks may call Jump, Crouch and Sprint (the touch buttons do).
#pragma once

#include "platform/Animation.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

namespace Gravemoor {

class FirstPersonController : public Platform::Behaviour {
 public:
  float MoveSpeed = 4;
  float SprintSpeed = 6;
  float RotationSpeed = 1;
  float SpeedChangeRate = 10;
  float JumpHeight = 1.2f;
  float Gravity = -15;
  float JumpTimeout = 0.1f;
  float FallTimeout = 0.15f;
  bool Grounded = true;
  float GroundedOffset = -0.14f;
  float GroundedRadius = 0.5f;
  Platform::LayerMask GroundLayers;
  float TopClamp = 90;
  float BottomClamp = -90;
  float _speed = 0;
  float _verticalVelocity = 0;
  float _terminalVelocity = 53;
  Platform::Handle<Platform::CharacterController> _controller;
  Platform::Handle<Platform::GameObject> Camera;
  bool canJump = true;
  Platform::Handle<Platform::Animation> animation;
  Platform::Handle<Platform::Animation> FPSHandParent;
  bool isCrouching = false;
  float originalHeight = 0;
  bool increasingHeight = true;
  float heightChangeSpeed = 6;
  float heightDelta = 0.05f;
  Platform::Vector2 _input;
  Platform::Vector2 _input_look;
  bool isSprinting = false;
  float Stamina = 100;

  void Jump();
  void Crouch();
  void Sprint();
  static float ClampAngle(float angle, float min, float max);

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  static void Reflect(Platform::TypeBuilder<FirstPersonController>& t) {
    using F = FirstPersonController;
    t.Field("MoveSpeed", &F::MoveSpeed).Range(0, 100)
        .Field("SprintSpeed", &F::SprintSpeed).Range(0, 100)
        .Field("RotationSpeed", &F::RotationSpeed).Range(0, 100)
        .Field("SpeedChangeRate", &F::SpeedChangeRate).Range(0.01, 1000)
        .Field("JumpHeight", &F::JumpHeight).Range(0, 20)
        .Field("Gravity", &F::Gravity).Range(-200, 0)
        .Field("JumpTimeout", &F::JumpTimeout).Range(0, 10)
        .Field("FallTimeout", &F::FallTimeout).Range(0, 10)
        .Field("Grounded", &F::Grounded).State()
        .Field("GroundedOffset", &F::GroundedOffset)
        .Field("GroundedRadius", &F::GroundedRadius).Range(0, 10)
        .Field("GroundLayers", &F::GroundLayers)
        .Field("TopClamp", &F::TopClamp).Range(-90, 90)
        .Field("BottomClamp", &F::BottomClamp).Range(-90, 90)
        .Field("_speed", &F::_speed).State()
        .Field("_verticalVelocity", &F::_verticalVelocity).State()
        .Field("_terminalVelocity", &F::_terminalVelocity).State()
        .Field("_controller", &F::_controller).State()
        .Field("Camera", &F::Camera).Required()
        .Field("canJump", &F::canJump).State()
        .Field("animation", &F::animation).State()
        .Field("FPSHandParent", &F::FPSHandParent).Required()
        .Field("isCrouching", &F::isCrouching).State()
        .Field("originalHeight", &F::originalHeight).State()
        .Field("increasingHeight", &F::increasingHeight).State()
        .Field("heightChangeSpeed", &F::heightChangeSpeed).Range(0, 100)
        .Field("heightDelta", &F::heightDelta).Range(0, 1)
        .Field("_input", &F::_input).State()
        .Field("_input_look", &F::_input_look).State()
        .Field("isSprinting", &F::isSprinting).State()
        .Field("Stamina", &F::Stamina).State()
        .Method("Jump", &F::Jump)
        .Method("Crouch", &F::Crouch)
        .Method("Sprint", &F::Sprint);
  }

 private:
  void JumpCrouchAndGravity();
  void GroundedCheck();
  void Move();
  float SprintAndStamina(float speed);
  void HeadBob();
  Platform::Coroutine JumpCooldown();

  float _shownStamina = -1;  // what the HUD was last told
};

}  // namespace Gravemoor
