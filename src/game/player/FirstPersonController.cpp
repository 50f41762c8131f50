/*
 * Moves the player's capsule once a frame. Update settles the vertical speed, then probes the
 * ground, then moves, so the probe still sees the speed of a fall that has just ended. Move takes
 * its pace from SprintAndStamina, eases toward it and bobs the capsule height while walking.
 * LateUpdate turns the body, so the next frame's movement follows that heading.
 */
#include "player/FirstPersonController.h"

#include <cmath>

#include "core/Actions.h"
#include "core/AudioManager.h"
#include "core/GameContext.h"
#include "core/GameEvents.h"
#include "core/GravemoorGameManager.h"
#include "core/Requirements.h"
#include "core/Settings.h"
#include "hud/SimpleJoystick.h"
#include "platform/Input.h"
#include "player/CameraLook.h"

using namespace Platform;

namespace Gravemoor {

namespace {
const GravemoorGameManager& Rules() { return *Game().manager; }
// Falling faster than this (m/s) lands with a thud: a drop of over 1.6 m, more than a jump.
constexpr float kLandingSpeed = 7;
}  // namespace

void FirstPersonController::Start() {
  _controller = GetComponent<CharacterController>();
  if (!Require(*this)) return;
  originalHeight = _controller->height;
}

void FirstPersonController::Update() {
  JumpCrouchAndGravity();
  GroundedCheck();
  Move();
}

void FirstPersonController::LateUpdate() {
  if (!Camera) return;
  Vector3 e = transform().EulerAngles();
  transform().SetEulerAngles({e.x, Camera->transform().EulerAngles().y, e.z});
}

void FirstPersonController::JumpCrouchAndGravity() {
  if (Input::GetButtonUp(Action::Jump) && Rules().canJump && !GravemoorGameManager::TouchControls()) Jump();
  if (Input::GetButtonUp(Action::Crouch) && Rules().canCrouch && !GravemoorGameManager::TouchControls()) Crouch();
  // The small downward speed keeps the capsule pressed to the ground. A landing's speed is cleared
  // here a frame later, after GroundedCheck has compared it with kLandingSpeed.
  if (Grounded && _verticalVelocity < 0) _verticalVelocity = -2;
  if (_verticalVelocity < _terminalVelocity) _verticalVelocity += Gravity * Time::DeltaTime();
}

void FirstPersonController::Jump() {
  if (!canJump || !Rules().canJump) return;
  Grounded = false;
  // The launch speed that peaks at JumpHeight: 1.2 at gravity -15 gives the root of 36, so 6.
  _verticalVelocity = std::sqrt(JumpHeight * -2 * Gravity);
  Cue(&AudioManager::Play_Jump);
  StartCoroutine(JumpCooldown());
}

Coroutine FirstPersonController::JumpCooldown() {
  canJump = false;
  co_await Wait(1);
  canJump = true;
}

void FirstPersonController::Crouch() {
  if (!Rules().canCrouch) return;
  float height = isCrouching ? 2.0f : 1.25f;
  _controller->height = height;
  // HeadBob swings around originalHeight; left at the old value, it would pull the capsule back
  // there.
  originalHeight = height;
  isCrouching = !isCrouching;
}

void FirstPersonController::Sprint() {
  if (Rules().canSprint) isSprinting = !isSprinting;
}

void FirstPersonController::GroundedCheck() {
  Vector3 p = transform().Position();
  // A negative offset raises the probe: by default its centre is 0.14 above the position and its
  // bottom 0.36 below.
  Vector3 probe{p.x, p.y - GroundedOffset, p.z};
  bool wasGrounded = Grounded;
  Grounded = Physics::CheckSphere(probe, GroundedRadius, GroundLayers, QueryTriggerInteraction::Ignore);
  // A fall is heard as it ends; a hop or a step down is not.
  if (Grounded && !wasGrounded && _verticalVelocity < -kLandingSpeed) Game().sound->Play_Landing();
}

// Returns the speed passed in, or SprintSpeed while stamina lasts. A full 100 drains in 4 seconds
// and refills in 10. At 0 with sprint still on, the passed speed applies and nothing refills until
// sprinting ends.
float FirstPersonController::SprintAndStamina(float speed) {
  if (!Rules().canSprint) return speed;
  if (!GravemoorGameManager::TouchControls()) {
    if (Input::GetButton(Action::Sprint)) isSprinting = true;
    else if (Input::GetButtonUp(Action::Sprint)) isSprinting = false;
  }
  float dt = Time::DeltaTime();
  if (isSprinting) {
    if (Stamina > 0) {
      speed = SprintSpeed;
      Stamina -= 25 * dt;
    }
  } else if (Stamina < 100) {
    Stamina = std::min(100.0f, Stamina + 10 * dt);
  }
  if (Stamina < 0) {
    Cue(&AudioManager::Play_Audio_StaminaBreathing);
    Stamina = 0;
  }
  if (Stamina != _shownStamina) Publish(StaminaChanged{Stamina / 100});
  _shownStamina = Stamina;
  return speed;
}

void FirstPersonController::Move() {
  float speed = SprintAndStamina(MoveSpeed);
  // Crouching wins over sprinting: a MoveSpeed of 4 becomes about 2.67.
  if (isCrouching) speed = MoveSpeed / 1.5f;

  if (!GravemoorGameManager::TouchControls()) _input = {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
  else _input = {Game().joystick->HorizontalValue, Game().joystick->VerticalValue};
  bool moving = _input.SqrMagnitude() >= 1e-10f;
  float target = moving ? speed : 0;

  Vector3 velocity = _controller->Velocity();
  float current = Vector3{velocity.x, 0, velocity.z}.Magnitude();
  // Starts from the controller's own velocity, not the last _speed. From rest toward 4, a 0.02 s
  // frame at rate 10 closes a fifth of the gap, giving 0.8.
  if (current < target - 0.1f || current > target + 0.1f) {
    float blended = current + (target - current) * Mathf::Clamp01(Time::DeltaTime() * SpeedChangeRate);
    _speed = std::nearbyint(blended * 1000) / 1000;  // halves go to even, as the tuning expects
  } else {
    _speed = target;
  }

  Vector3 direction = Vector3{_input.x, 0, _input.y}.Normalized();
  if (moving) {
    direction = transform().Right() * _input.x + transform().Forward() * _input.y;
    Cue(&AudioManager::Play_Player_Walk);
    if (FPSHandParent && !FPSHandParent->IsPlaying()) FPSHandParent->Play("WalkingHandAnimation");
    HeadBob();
  }
  float dt = Time::DeltaTime();
  // Normalized, so diagonals are no faster and a half-tilted stick still aims for full speed.
  _controller->Move(direction.Normalized() * (_speed * dt) + Vector3{0, _verticalVelocity * dt, 0});
}

void FirstPersonController::HeadBob() {
  // The share scales swing and step alike, so a weaker bob keeps its rhythm, and a share of 0
  // leaves the height alone.
  const float delta = heightDelta * Settings::HeadBob.Read();
  float step = delta * Time::DeltaTime() * heightChangeSpeed;
  if (increasingHeight) {
    _controller->height += step;
    if (_controller->height >= originalHeight + delta) increasingHeight = false;
  } else {
    _controller->height -= step;
    if (_controller->height <= originalHeight - delta) increasingHeight = true;
  }
}

float FirstPersonController::ClampAngle(float angle, float min, float max) {
  return CameraLook::ClampAngle(angle, min, max);
}

}  // namespace Gravemoor
