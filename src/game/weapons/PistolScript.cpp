/*
 * Runs the pistol as a cycle between Fire and CheckAmmo. A shot spends a round and sets isFiring;
 * the sequence it starts waits out the cooldown, then clears the flag at once or first refills the
 * magazine from the reserve. Changes to the counts made here are published through ShowAmmo.
 */
#include "weapons/PistolScript.h"

#include "core/Activation.h"
#include "core/AudioManager.h"
#include "core/GameContext.h"
#include "core/GameEvents.h"
#include "core/GravemoorGameManager.h"
#include "core/Requirements.h"
#include "demons/DemonScript.h"
#include "interaction/InventoryManager.h"
#include "platform/Animation.h"
#include "player/CameraLook.h"
#include "player/HeroPlayerScript.h"
#include "weapons/CrosshairTarget.h"
#include "weapons/WeaponInput.h"

using namespace Platform;

namespace Gravemoor {

namespace {
constexpr int MagazineSize = 7;
constexpr float ShotPeriod = 0.75f;
constexpr float Range = 100;

void PlayOnPistolHand(const char* clip) {
  const HeroPlayerScript* hero = Game().player;
  if (!hero || !hero->Hand_Pistol) return;
  if (auto* player = hero->Hand_Pistol->GetComponentInChildren<Animation>(true)) player->Play(clip);
}

void ShowAmmo(const PistolScript& pistol) { Publish(AmmoChanged{pistol.AmmoInMag, pistol.AmmoTotal}); }

}  // namespace

void PistolScript::Start() {
  // Taken before any shot: a pistol authored with 4 rounds in the magazine brings 4 with each
  // further pistol.
  AmmoCapacity = AmmoInMag;
  Require(*this);
}

void PistolScript::Update() {
  if (WeaponClickReleased(isGrabbed)) Fire();
}

void PistolScript::Fire() {
  const InventoryManager* inventory = Game().inventory;
  if (isFiring || (inventory && inventory->isInventoryOpened)) return;
  // An empty click starts no cooldown, so it can sound again on the next release.
  if (AmmoInMag <= 0) {
    Cue(&AudioManager::Play_Audio_PistolEmpty);
    isFiring = false;
    return;
  }
  --AmmoInMag;
  ShowAmmo(*this);
  isFiring = true;
  PlayOnPistolHand("Firing");
  ShakeView(0.3f);
  Cue(&AudioManager::Play_Audio_PistolFire);
  if (fireParticle) fireParticle->Play();
  CheckTheTarget();
  Game().pistol->StartCoroutine(Game().pistol->CheckAmmo(ShotPeriod));
}

void PistolScript::CheckTheTarget() {
  if (DemonScript* demon = DemonUnderCrosshair(Range)) demon->GetDamageByPistolOrBaseBallStick(float(Damage));
}

Coroutine PistolScript::CheckAmmo(float time) {
  isFiring = true;
  co_await Wait(time);
  // With the reserve empty too, the flag is still cleared, so that Fire can reach its empty click.
  if (AmmoInMag > 0 || AmmoTotal <= 0) {
    isFiring = false;
    co_return;
  }
  PlayOnPistolHand("Reloading");
  // The magazine is empty here, so assigning loses no rounds. A reserve of 10 gives 7 and keeps 3;
  // the next reload gives those 3 and keeps 0.
  const int taken = AmmoTotal > MagazineSize ? MagazineSize : AmmoTotal;
  AmmoInMag = taken;
  AmmoTotal -= taken;
  ShowAmmo(*this);
  // The new rounds are already counted and shown, but this sequence clears isFiring only 1.5 s
  // later (0.4 + 1.1), once the reload has played out.
  co_await Wait(0.4f);
  Cue(&AudioManager::Play_Audio_Reload);
  co_await Wait(1.1f);
  isFiring = false;
}

void PistolScript::CheckAmmoNow() { Game().pistol->StartCoroutine(Game().pistol->CheckAmmo(0)); }

void PistolScript::Grabbed(bool isGrabbedBefore) {
  if (isGrabbed) {
    // Taking the same item again must not yield rounds a second time; only a different pistol
    // does.
    if (!isGrabbedBefore) AmmoTotal += AmmoCapacity;
    ShowAmmo(*this);
    if (AmmoInMag <= 0) CheckAmmoNow();
  } else {
    const HeroPlayerScript& hero = *Game().player;
    SetActive(hero.FPSHands, true);
    SetActive(hero.Hand_Pistol, true);
    SetActive(hero.Hand_FlashLight, false);
    SetActive(hero.Hand_Key, false);
    SetActive(hero.Hand_Baseball, false);
    Publish(WeaponInHand{Weapon::Pistol});
  }
  isGrabbed = true;
}

}  // namespace Gravemoor
