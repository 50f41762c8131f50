// A box of pistol rounds: taken once (through its ItemScript of kind PistolAmmo), it adds
// AmmoCount rounds to the pistol's reserve, reloads an empty magazine at once and removes
// itself a quarter of a second later. Rounds taken before the pistol wait in the reserve.
//
// Level authors set: AmmoCount; isGrabbed (set once taken) may start true to make a spent
// box. The level needs a PistolScript. Hooks may call GrabIt.
#pragma once

#include "platform/Scene.h"

namespace Gravemoor {

class PistolAmmoScript : public Platform::Behaviour {
 public:
  int AmmoCount = 7;
  bool isGrabbed = false;

  void Start() override;
  void GrabIt();

  static void Reflect(Platform::TypeBuilder<PistolAmmoScript>& t) {
    using A = PistolAmmoScript;
    t.Field("AmmoCount", &A::AmmoCount).Range(0, 1000000)
        .Field("isGrabbed", &A::isGrabbed)
        .Method("GrabIt", &A::GrabIt);
  }
};

}  // namespace Gravemoor
