// The first-person camera: turns from the mouse or the right stick (desktop) or the
// touchpad (touch), with a pitch limit, the stored look sensitivity ("MouseSensivity") as a
// multiplier, each device's stored up-down inversion, and smoothing, follows a point on the
// player, takes the stored field of view (the level's while none is stored), and shakes,
// by the stored share, when any part writes a strength into fCamShakeImpulse. On the pad a drag across the screen's width turns half a turn and the
// view follows the finger within a tenth of a second, whatever the screen's size.
//
// Level authors set: viewTarget, the mouse's gains (horizontalRotationSpeed,
// verticalRotationSpeed) and smoothing (rotationDampening), minVerticalAngle and
// maxVerticalAngle.
#pragma once

#include "core/GameContext.h"
#include "platform/Camera.h"
#include "platform/Scene.h"

namespace Gravemoor {

class CameraLook : public Platform::Behaviour {
 public:

  Platform::Handle<Platform::Transform> viewTarget;
  float distanceSpeed = 150;
  float collisionOffset = 0.3f;
  float height = 1.5f;
  float horizontalRotationSpeed = 250;
  float verticalRotationSpeed = 150;
  float rotationDampening = 0.75f;
  float minVerticalAngle = -60;
  float maxVerticalAngle = 60;
  bool useRMBToAim = false;
  float h = 0;
  float v = 0;
  Platform::Vector3 newPosition;
  Platform::Quaternion newRotation{0, 0, 0, 0};
  Platform::Quaternion smoothRotation{0, 0, 0, 0};
  Platform::Handle<Platform::Transform> cameraTransform;
  float fCamShakeImpulse = 0;
  Platform::Handle<Platform::Camera> camera;
  float levelsFieldOfView = 60;  // the camera's as authored, kept while no field of view is stored

  void Awake() override { Game().look = this; }
  void Start() override;
  void LateUpdate() override;
  // The look input of this frame in degrees: yaw to the right, pitch up.
  Platform::Vector2 TurnThisFrame() const;
  // One step of the shake: a random offset of the main camera and the decay of the strength.
  void shakeCamera();

  static float ClampAngle(float angle, float min, float max);
  static float TimeSignature(float speed);

  static void Reflect(Platform::TypeBuilder<CameraLook>& t) {
    using C = CameraLook;
    t.Field("viewTarget", &C::viewTarget).Required()
        .Field("distanceSpeed", &C::distanceSpeed)
        .Field("collisionOffset", &C::collisionOffset)
        .Field("height", &C::height)
        .Field("horizontalRotationSpeed", &C::horizontalRotationSpeed).Range(0, 10000)
        .Field("verticalRotationSpeed", &C::verticalRotationSpeed).Range(0, 10000)
        .Field("rotationDampening", &C::rotationDampening).Range(0.01, 100)
        .Field("minVerticalAngle", &C::minVerticalAngle).Range(-90, 90)
        .Field("maxVerticalAngle", &C::maxVerticalAngle).Range(-90, 90)
        .Field("useRMBToAim", &C::useRMBToAim)
        .Field("h", &C::h).State()
        .Field("v", &C::v).State()
        .Field("newPosition", &C::newPosition).State()
        .Field("newRotation", &C::newRotation).State()
        .Field("smoothRotation", &C::smoothRotation).State()
        .Field("cameraTransform", &C::cameraTransform).State()
        .Field("fCamShakeImpulse", &C::fCamShakeImpulse).State()
        .Field("camera", &C::camera).State()
        .Field("levelsFieldOfView", &C::levelsFieldOfView).State()
        .Method("shakeCamera", &C::shakeCamera);
  }
};

}  // namespace Gravemoor
