#include "player/CameraLook.h"

#include <algorithm>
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
// A drag across the whole screen's width turns half a turn on any screen: the pad reports
// pixels, and phones differ in how many they have.
float TouchDegreesPerPixel() { return 180.0f / float(std::max(Screen::Width(), 1)); }
// Up or down by the device's own stored setting.
float Pitch(float up, const Settings::Setting<bool>& inverted) { return inverted.Read() ? -up : up; }
// The mouse and the right stick share the look: whichever turns more this frame wins.
float Larger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }
// The view closes all but e^-1 of its way to where the finger put it in this time, so it
// has stopped a tenth of a second after the finger.
constexpr float TouchFollowTime = 0.02f;
}  // namespace

void CameraLook::Start() {
  if (!Require(*this)) return;
  Vector3 e = transform().EulerAngles();
  h = e.y;
  v = e.x;
  cameraTransform = &transform();
  camera = GetComponent<Platform::Camera>();
  if (camera) levelsFieldOfView = camera->fieldOfView;
}

float CameraLook::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return Mathf::Clamp(angle, min, max);
}

float CameraLook::TimeSignature(float speed) { return 1.0f / (1.0f + 80.0f * std::exp(-0.02f * speed)); }

Vector2 CameraLook::TurnThisFrame() const {
  if (GravemoorGameManager::TouchControls()) {
    const Touchpad* pad = Game().touchpad;
    const float degrees = TouchDegreesPerPixel() * Sensitivity();
    if (!pad) return {};
    return {pad->HorizontalValue * degrees, Pitch(pad->VerticalValue, Settings::InvertTouchY) * degrees};
  }
  // The mouse reports a distance moved, so it is not scaled by the frame time.
  const float yaw = Larger(Input::GetAxis("Mouse X"), Input::GetAxis("Look X"));
  const float pitch = Larger(Pitch(Input::GetAxis("Mouse Y"), Settings::InvertMouseY),
                             Pitch(Input::GetAxis("Look Y"), Settings::InvertControllerY));
  return {yaw * horizontalRotationSpeed * Sensitivity(), pitch * verticalRotationSpeed * Sensitivity()};
}

void CameraLook::LateUpdate() {
  if (!viewTarget) return;
  const bool touch = GravemoorGameManager::TouchControls();
  const float follow =
      touch ? 1 - std::exp(-Time::DeltaTime() / TouchFollowTime) : TimeSignature(100 / rotationDampening);
  const Vector2 turn = TurnThisFrame();
  h = ClampAngle(h + turn.x, -360, 360);
  v = ClampAngle(v - turn.y, minVerticalAngle, maxVerticalAngle);

  newRotation = Quaternion::Euler(v, h, 0);
  smoothRotation = Quaternion::Slerp(smoothRotation, newRotation, follow);
  newPosition = viewTarget->Position();
  Vector3 e = smoothRotation.EulerAngles();
  smoothRotation = Quaternion::Euler(e.x, e.y, 0);
  transform().SetPositionAndRotation(newPosition, smoothRotation);
  if (camera) camera->fieldOfView = Settings::FieldOfView.Stored() ? Settings::FieldOfView.Read() : levelsFieldOfView;
  if (fCamShakeImpulse > 0) shakeCamera();
}

void CameraLook::shakeCamera() {
  float i = fCamShakeImpulse;
  if (Platform::Camera* main = Platform::Camera::Main()) {
    const float share = Settings::CameraShake.Read();
    float a = Random::Range(-i, i), b = Random::Range(-i, i), c = Random::Range(-i, i);
    Transform& t = main->transform();
    t.SetPosition(t.Position() + Vector3{a, b, c} * (0.25f * share));
  }
  fCamShakeImpulse = i - Time::DeltaTime() * i * 4;
  if (fCamShakeImpulse < 0.01f) fCamShakeImpulse = 0;
}

}  // namespace Gravemoor
