// A hiding place (a bed, a wardrobe, a chest to hide in): entering swaps the player's view
// for the place's own camera and takes the player out of the level (their object is
// switched off where they stood) until they leave the same way. Entering and leaving blink
// the screen; at most one toggle every quarter second, so a double tap does not bounce.
//
// From inside, the player looks around as they would outside (CameraLook's input), up to
// lookYawLimit degrees to either side of the view's authored facing and lookPitchLimit up
// or down; each time they hide the view starts from that facing.
//
// Level authors set: camera (the view from inside; its object authored inactive; it is
// the main camera while the player hides), lookYawLimit, lookPitchLimit. The place carries
// an ItemScript of kind Bed (or Chest). lastHidingTime, lookYaw and lookPitch are state.
// The HUD tells the way out: E on the desktop, its hide-out button on the touch scheme.
// Hooks may call Hide.
#pragma once

#include "platform/Camera.h"
#include "platform/Scene.h"

namespace Gravemoor {

class HideScript : public Platform::Behaviour {
 public:
  Platform::Handle<Platform::Camera> camera;
  float lastHidingTime = 0;
  float lookYawLimit = 60;
  float lookPitchLimit = 30;
  float lookYaw = 0;
  float lookPitch = 0;

  void Start() override;
  void Update() override;
  // Enters, or leaves when the player hides already.
  void Hide();

  static void Reflect(Platform::TypeBuilder<HideScript>& t) {
    t.Field("camera", &HideScript::camera).Required()
        .Field("lastHidingTime", &HideScript::lastHidingTime).State()
        .Field("lookYawLimit", &HideScript::lookYawLimit).Range(0, 180)
        .Field("lookPitchLimit", &HideScript::lookPitchLimit).Range(0, 89)
        .Field("lookYaw", &HideScript::lookYaw).State()
        .Field("lookPitch", &HideScript::lookPitch).State()
        .Method("Hide", &HideScript::Hide);
  }

 private:
  void Enter();
  void Leave();
  void Look();

  Platform::Quaternion facing_;  // the view's authored local rotation
};

}  // namespace Gravemoor
