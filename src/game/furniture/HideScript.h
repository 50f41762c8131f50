// A hiding place (a bed, a wardrobe, a chest to hide in): entering swaps the player's view
// for the place's own camera and takes the player out of the level (their object is
// switched off where they stood) until they leave the same way. Entering and leaving blink
// the screen; at most one toggle every quarter second, so a double tap does not bounce.
//
// Level authors set: camera (the view from inside; its object authored inactive; it is
// the main camera while the player hides). The
// place carries an ItemScript of kind Bed (or Chest). lastHidingTime is state. On the
// touch scheme the HUD's hide-out button shows while the player hides. Hooks may call Hide.
#pragma once

#include "platform/Camera.h"
#include "platform/Scene.h"

namespace Gravemoor {

class HideScript : public Platform::Behaviour {
 public:
  Platform::Handle<Platform::Camera> camera;
  float lastHidingTime = 0;

  // Enters, or leaves when the player hides already.
  void Hide();

  static void Reflect(Platform::TypeBuilder<HideScript>& t) {
    t.Field("camera", &HideScript::camera).Required()
        .Field("lastHidingTime", &HideScript::lastHidingTime).State()
        .Method("Hide", &HideScript::Hide);
  }

 private:
  void Enter();
  void Leave();
};

}  // namespace Gravemoor
