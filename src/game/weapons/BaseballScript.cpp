/*
 * Runs a bat swing from click to strike. Update asks the shared weapon trigger, Hit starts the
 * clip and the timed ReleaseHit, and ReleaseHit does the damage. isHitting is held from Hit to the
 * end of that sequence, so swings started through Hit cannot overlap.
 */
#include "weapons/BaseballScript.h"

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
constexpr float Reach = 3;
}  // namespace

void BaseballScript::Start() {
  Require(*this);
}

void BaseballScript::Update() {
  if (WeaponClickReleased(isGrabbed)) Hit();
}

void BaseballScript::Hit() {
  const InventoryManager* inventory = Game().inventory;
  // A level without an inventory counts as one whose inventory is closed.
  if (isHitting || (inventory && inventory->isInventoryOpened)) return;
  isHitting = true;
  const HeroPlayerScript* hero = Game().player;
  if (hero && hero->Hand_Baseball)
    if (auto* player = hero->Hand_Baseball->GetComponentInChildren<Animation>(true)) player->Play("Hitting");
  StartCoroutine(ReleaseHit());
}

Coroutine BaseballScript::ReleaseHit() {
  co_await Wait(0.5f);
  // The crosshair is read here, not at the click: a demon that steps away during the first half
  // second is missed, and one that steps in is struck.
  CheckTheTarget();
  Cue(&AudioManager::Play_Audio_BaseBallHit);
  ShakeView(0.25f);
  co_await Wait(1);
  isHitting = false;
}

void BaseballScript::CheckTheTarget() {
  if (DemonScript* demon = DemonUnderCrosshair(Reach)) demon->GetDamageByPistolOrBaseBallStick(float(Damage));
}

void BaseballScript::Grabbed() {
  Publish(WeaponInHand{Weapon::Bat});
  const HeroPlayerScript& hero = *Game().player;
  SetActive(hero.FPSHands, true);
  SetActive(hero.Hand_Baseball, true);
  SetActive(hero.Hand_FlashLight, false);
  SetActive(hero.Hand_Key, false);
  SetActive(hero.Hand_Pistol, false);
  isGrabbed = true;
}

}  // namespace Gravemoor
