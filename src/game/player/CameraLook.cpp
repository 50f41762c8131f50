#include "player/CameraLook.h"

#include <cmath>

#include "core/GameContext.h"
#include "core/GravemoorGameManager.h"
#include "core/Requirements.h"
#include "core/Settings.h"
#include "hud/Touchpad.h"
#include "platform/Input.h"

using namespace Platform;

namespace Gravemoor {

namespace {
// Read at every use, so a change in the settings panel applies from the next late tick.
float Sensitivity() { return Settings::MouseSensitivity.Read(); }
}  // namespace

void CameraLook::Start() {
  const auto* rules = Game().manager.Get();
  bool mobile = GravemoorGameManager::TouchControls();
  if (!Require(*this, {{rules, "a GravemoorGameManager in the level"},
                       {!mobile || Game().touchpad, "a Touchpad for the touch scheme"}}))
    return;
  Vector3 e = transform().EulerAngles();
  h = e.y;
  v = e.x;
  cameraTransform = &transform();
  camera = GetComponent<Platform::Camera>();
}

float CameraLook::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return Mathf::Clamp(angle, min, max);
}

float CameraLook::TimeSignature(float speed) { return 1.0f / (1.0f + 80.0f * std::exp(-0.02f * speed)); }

void CameraLook::LateUpdate() {
  if (!viewTarget) return;
  float pitchChange = 0;
  if (GravemoorGameManager::TouchControls()) {
    float dt = Time::DeltaTime();
    h += Game().touchpad->HorizontalValue * horizontalRotationSpeed * dt * Sensitivity();
    pitchChange = Game().touchpad->VerticalValue * verticalRotationSpeed * dt * Sensitivity();
  } else {
    // The mouse reports a distance moved, so it is not scaled by the frame time.
    h += Input::GetAxis("Mouse X") * horizontalRotationSpeed * Sensitivity();
    pitchChange = Input::GetAxis("Mouse Y") * verticalRotationSpeed * Sensitivity();
  }
  h = ClampAngle(h, -360, 360);
  v = ClampAngle(v - pitchChange, minVerticalAngle, maxVerticalAngle);

  newRotation = Quaternion::Euler(v, h, 0);
  smoothRotation = Quaternion::Slerp(smoothRotation, newRotation, TimeSignature(100 / rotationDampening));
  newPosition = viewTarget->Position();
  Vector3 e = smoothRotation.EulerAngles();
  smoothRotation = Quaternion::Euler(e.x, e.y, 0);
  transform().SetPositionAndRotation(newPosition, smoothRotation);
  if (fCamShakeImpulse > 0) shakeCamera();
}

void CameraLook::shakeCamera() {
  float i = fCamShakeImpulse;
  if (Platform::Camera* main = Platform::Camera::Main()) {
    float a = Random::Range(-i, i), b = Random::Range(-i, i), c = Random::Range(-i, i);
    Transform& t = main->transform();
    t.SetPosition(t.Position() + Vector3{a, b, c} * 0.25f);
  }
  fCamShakeImpulse = i - Time::DeltaTime() * i * 4;
  if (fCamShakeImpulse < 0.01f) fCamShakeImpulse = 0;
}

}  // namespace Gravemoor
