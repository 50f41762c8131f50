// The player's pistol: a hitscan weapon with a seven-round magazine and a reserve. Which
// weapon is in hand is the enabled flag of its component: the pickup and the take-out
// sequences of the player switch it on and off.
//
// Level authors set: AmmoTotal, AmmoInMag, Damage, isFiring, isGrabbed, fireParticle.
// AmmoCapacity is the magazine fill the level began with, taken when the pistol starts.
#pragma once

#include "platform/Rendering.h"
#include "platform/Scene.h"

namespace Gravemoor {

class PistolScript : public Platform::Behaviour {
 public:
  static inline Platform::Handle<PistolScript> Instance;

  int AmmoTotal = 7;
  int AmmoInMag = 7;
  int AmmoCapacity = 0;
  int Damage = 40;
  bool isFiring = false;
  bool isGrabbed = false;
  Platform::Handle<Platform::ParticleSystem> fireParticle;

  void Awake() override { Instance = this; }

  static void Reflect(Platform::TypeBuilder<PistolScript>& t) {
    using P = PistolScript;
    t.Field("AmmoTotal", &P::AmmoTotal).Range(0, 1000000)
        .Field("AmmoInMag", &P::AmmoInMag).Range(0, 7)
        .Field("AmmoCapacity", &P::AmmoCapacity).State()
        .Field("Damage", &P::Damage).Range(0, 1000000)
        .Field("isFiring", &P::isFiring)
        .Field("isGrabbed", &P::isGrabbed)
        .Field("fireParticle", &P::fireParticle);
  }
};

}  // namespace Gravemoor
