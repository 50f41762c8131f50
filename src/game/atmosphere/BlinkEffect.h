// The pulse that marks a usable object: the glow of its material's rim goes from startColor to
// endColor and back in a triangle wave of period 2 / speed seconds, on the game clock, until
// the object has been used. Switched off for the whole level when the game manager's
// blinkOnInteractableObjects is false.
//
// Level authors set: startColor (green), endColor (black), speed (1; 0 holds startColor).
// The renderer is the first one on the object or its children; its own copy of its
// material is driven (the emission and rim keywords are switched on at creation).
// Code writes speed directly; hooks and code call Disable (rest at startColor, then switch
// off), or start DisableNow after setting speed to 0 themselves.
#pragma once

#include "platform/Rendering.h"
#include "platform/Scene.h"

namespace Gravemoor {

class BlinkEffect : public Platform::Behaviour {
 public:
  Platform::Color startColor{0, 1, 0, 1};
  Platform::Color endColor{0, 0, 0, 1};
  float speed = 1;
  Platform::AssetRef<Platform::Material> a;
  Platform::Handle<Platform::Renderer> ren;

  void Awake() override;
  void Start() override;
  void Update() override;

  void Disable();
  // Switches the component off half a second later.
  Platform::Coroutine DisableNow();

  static void Reflect(Platform::TypeBuilder<BlinkEffect>& t) {
    using B = BlinkEffect;
    t.Field("startColor", &B::startColor)
        .Field("endColor", &B::endColor)
        .Field("speed", &B::speed)
        .Field("a", &B::a).State()
        .Field("ren", &B::ren).State()
        .Method("Disable", &B::Disable);
  }
};

}  // namespace Gravemoor
