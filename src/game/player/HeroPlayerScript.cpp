#include "player/HeroPlayerScript.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/Actions.h"
#include "core/Activation.h"
#include "core/AudioManager.h"
#include "core/GameContext.h"
#include "core/GameEvents.h"
#include "core/GravemoorGameManager.h"
#include "hud/GameCanvas.h"
#include "interaction/InteractionChooser.h"
#include "platform/Animation.h"
#include "platform/Input.h"
#include "player/CameraLook.h"
#include "player/FirstPersonController.h"
#include "weapons/BaseballScript.h"
#include "weapons/PistolScript.h"

using namespace Platform;

namespace Gravemoor {

namespace {
// A blow shakes a controller in the hands; the last one, hardest.
constexpr float kBlowRumble = 0.6f, kBlowRumbleSeconds = 0.4f;

template <class T>
void Switch(const Handle<T>& b, bool enabled) {
  if (b) b->SetEnabled(enabled);
}
}  // namespace

// A level written before the player had its interaction chooser gets one.
void HeroPlayerScript::Awake() {
  Game().player = this;
  if (!GetComponent<InteractionChooser>()) gameObject().AddComponent<InteractionChooser>();
}

// The time scale may still be 0 from the pause or the game-over freeze of the previous run.
void HeroPlayerScript::Start() {
  Time::SetTimeScale(1);
  Publish(HealthChanged{Health, HealthCause::LevelStart});
}

void HeroPlayerScript::Update() {
  const GravemoorGameManager* rules = Game().manager;
  if (!isCaughtByEnemy || !rules || !rules->canPlayerEscapeByClickEnough) return;
  ShakeView(0.25f);
  if (Input::GetButtonDown(Action::BreakFree) && Game().hud) Game().hud->Click_Escape();
}

void HeroPlayerScript::GetDamage(int Damage) {
  isCaughtByEnemy = false;
  // In 64 bits: a hook may pass any int, and INT_MIN taken from a health would overflow.
  Health = int(std::clamp<int64_t>(int64_t(Health) - Damage, 0, std::numeric_limits<int>::max()));
  Publish(HealthChanged{Health, HealthCause::Blow});
  Input::Rumble(Health > 0 ? kBlowRumble : 1, kBlowRumbleSeconds);
  if (Health > 0) {
    ShakeView(0.5f);
    return;
  }
  DeactivatePlayer();
  ShakeView(1);
  Publish(ModeChanged{Mode::Dead});
  for (auto* o : {&FPSHands, &Hand_FlashLight, &Hand_Pistol, &Hand_Key}) SetActive(*o, false);
  if (Game().manager && !Game().manager->gameOverEventToInvoke.Empty())
    Game().manager->gameOverEventToInvoke.Invoke();
}

void HeroPlayerScript::GetCaught() {
  isCaughtByEnemy = true;
  Publish(ModeChanged{Mode::Caught});
  StartCoroutine(EscapeCountdown());
}

// Runs to its end even after an escape; the cleared flag makes its end harmless then.
Coroutine HeroPlayerScript::EscapeCountdown() {
  float duration = Game().manager ? Game().manager->durationForClickingTime : 3;
  co_await Wait(duration);
  if (isCaughtByEnemy) GetDamage(100);
}

void HeroPlayerScript::Escape() {
  isCaughtByEnemy = false;
  ActivatePlayer();
  Publish(ModeChanged{Mode::Caught, false});
}

void HeroPlayerScript::ActivatePlayer() {
  transform().SetEulerAngles({});
  transform().SetLocalEulerAngles({});
  Switch(firstPersonController, true);
  Switch(characterController, true);
  transform().SetEulerAngles({});
  transform().SetLocalEulerAngles({});
}

void HeroPlayerScript::DeactivatePlayer() {
  Switch(firstPersonController, false);
  Switch(characterController, false);
}

void HeroPlayerScript::ActivatePlayerInputs() {
  Switch(firstPersonController, true);
  Switch(characterController, true);
}

void HeroPlayerScript::Get_Health() {
  Health = std::min(Health + 50, 100);
  Publish(HealthChanged{Health, HealthCause::Heal});
  Cue(&AudioManager::Play_Audio_Healing);
}

void HeroPlayerScript::Grab_Key(int ID) { Keys_Grabbed.push_back(ID); }

void HeroPlayerScript::ChangeTag(bool hide) { gameObject().SetTag(hide ? "Untagged" : "Player"); }

void HeroPlayerScript::ToggleHandObjects() { StartCoroutine(HideHandsAfter()); }

Coroutine HeroPlayerScript::HideHandsAfter() {
  co_await Wait(0.1f);
  if (Game().player) SetActive(Game().player->FPSHands, false);
}

void HeroPlayerScript::Take_Key_OnHand(int keyID) {
  currentKeyIdinHands = keyID;
  TakeOut(InHand::Key);
}

void HeroPlayerScript::Take_Pistol_OnHand() { TakeOut(InHand::Pistol); }

void HeroPlayerScript::Take_BaseballBat_OnHand() { TakeOut(InHand::Bat); }

void HeroPlayerScript::TakeOut(InHand what) {
  if (FPSHands && FPSHands->transform().ChildCount() > 0)
    if (auto* clip = FPSHands->transform().GetChild(0)->gameObject().GetComponent<Animation>()) clip->Play();
  StartCoroutine(SwitchHandsAfter(what));
}

// Acts on the singletons, not on the component that started it, so the hands end as the
// take started last says even when two takes overlap.
Coroutine HeroPlayerScript::SwitchHandsAfter(InHand what) {
  co_await Wait(0.3f);
  HeroPlayerScript* hero = Game().player;
  if (!hero) co_return;
  Switch(Game().pistol, what == InHand::Pistol);
  Switch(Game().bat, what == InHand::Bat);
  switch (what) {
    case InHand::Bat:
      SetActive(hero->Hand_Baseball, true);
      for (auto* o : {&hero->Hand_FlashLight, &hero->Hand_Key, &hero->Hand_Pistol}) SetActive(*o, false);
      Publish(WeaponInHand{Weapon::Bat});
      break;
    case InHand::Pistol:
      for (auto* o : {&hero->Hand_Baseball, &hero->Hand_FlashLight, &hero->Hand_Key}) SetActive(*o, false);
      SetActive(hero->Hand_Pistol, true);
      Publish(WeaponInHand{Weapon::Pistol});
      break;
    case InHand::Key:
      for (auto* o : {&hero->Hand_Baseball, &hero->Hand_FlashLight, &hero->Hand_Pistol}) SetActive(*o, false);
      SetActive(hero->Hand_Key, true);
      Publish(WeaponInHand{Weapon::None});
      break;
  }
}

}  // namespace Gravemoor
