// The player's pistol: a hitscan weapon with a seven-round magazine, a reserve, one shot per
// 0.75 s and an automatic reload when the magazine runs dry (no manual reload). Which weapon
// is in hand is the enabled flag of its component: the pickup and the take-out sequences of
// the player switch it on and off. The HUD's ammunition text reads "magazine/reserve".
//
// Keep it on an object that stays active (the player, say): its cadence and reload
// sequences stop with their object. Its first-person model is the player's Hand_Pistol,
// whose animation player holds the clips "Firing" and "Reloading".
//
// Level authors set: AmmoTotal (the reserve), AmmoInMag, Damage, fireParticle (the muzzle
// flash); isFiring and isGrabbed may start set. AmmoCapacity is the magazine fill the level
// began with, taken when the pistol starts: the rounds a further pistol pickup brings.
// Hooks may call Fire and CheckAmmoNow.
#pragma once

#include "core/GameContext.h"
#include "platform/Rendering.h"
#include "platform/Scene.h"

namespace Gravemoor {

class PistolScript : public Platform::Behaviour {
 public:

  int AmmoTotal = 7;
  int AmmoInMag = 7;
  int AmmoCapacity = 0;
  int Damage = 40;
  bool isFiring = false;
  bool isGrabbed = false;
  Platform::Handle<Platform::ParticleSystem> fireParticle;

  void Awake() override { Game().pistol = this; }
  void Start() override;
  void Update() override;

  // One shot, or the empty click; nothing while cooling down, reloading or in the inventory.
  void Fire();
  // Damages the demon under the crosshair within 100 units, if the ray meets it first.
  void CheckTheTarget();
  // A pistol item picked up; isGrabbedBefore: that same item had been taken before.
  void Grabbed(bool isGrabbedBefore);
  // Waits `time`, then reloads if the magazine is empty and the reserve is not; isFiring
  // holds throughout.
  Platform::Coroutine CheckAmmo(float time);
  void CheckAmmoNow();

  static void Reflect(Platform::TypeBuilder<PistolScript>& t) {
    using P = PistolScript;
    t.Field("AmmoTotal", &P::AmmoTotal).Range(0, 1000000)
        .Field("AmmoInMag", &P::AmmoInMag).Range(0, 7)
        .Field("AmmoCapacity", &P::AmmoCapacity).State()
        .Field("Damage", &P::Damage).Range(0, 1000000)
        .Field("isFiring", &P::isFiring)
        .Field("isGrabbed", &P::isGrabbed)
        .Field("fireParticle", &P::fireParticle)
        .Method("Fire", &P::Fire)
        .Method("CheckAmmoNow", &P::CheckAmmoNow);
  }
};

}  // namespace Gravemoor
