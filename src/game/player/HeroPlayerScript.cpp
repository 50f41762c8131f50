#include "player/HeroPlayerScript.h"

#include "core/Actions.h"
#include "core/Activation.h"
#include "core/AudioManager.h"
#include "core/GameContext.h"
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
void Shake(float strength) {
  if (Game().look) Game().look->fCamShakeImpulse = strength;
}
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
  if (Game().hud) Game().hud->UpdateHealth();
}

void HeroPlayerScript::Update() {
  const GravemoorGameManager* rules = Game().manager;
  if (!isCaughtByEnemy || !rules || !rules->canPlayerEscapeByClickEnough) return;
  Shake(0.25f);
  if (Input::GetButtonDown(Action::BreakFree) && Game().hud) Game().hud->Click_Escape();
}

void HeroPlayerScript::GetDamage(int Damage) {
  isCaughtByEnemy = false;
  Health -= Damage;
  GameCanvas* hud = Game().hud;
  if (hud) {
    hud->Show_Blood_Effect();
    SetActive(hud->Panel_ClickToEscape, false);
  }
  if (Health < 0) Health = 0;
  if (hud) hud->UpdateHealth();
  if (Health > 0) {
    Shake(0.5f);
    return;
  }
  DeactivatePlayer();
  Shake(1);
  if (hud) hud->Show_GameOverPanel();
  for (auto* o : {&FPSHands, &Hand_FlashLight, &Hand_Pistol, &Hand_Key}) SetActive(*o, false);
  if (Game().manager && !Game().manager->gameOverEventToInvoke.Empty())
    Game().manager->gameOverEventToInvoke.Invoke();
}

void HeroPlayerScript::GetCaught() {
  isCaughtByEnemy = true;
  if (GameCanvas* hud = Game().hud) {
    SetActive(hud->Image_CaughtBlood, true);
    SetActive(hud->Panel_ClickToEscape, true);
  }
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
  if (Game().hud) SetActive(Game().hud->Image_CaughtBlood, false);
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
  if (GameCanvas* hud = Game().hud) {
    hud->UpdateHealth();
    hud->IncreaseHealth();
  }
  if (Game().sound) Game().sound->Play_Audio_Healing();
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
  GameCanvas* hud = Game().hud;
  if (!hero) co_return;
  Switch(Game().pistol, what == InHand::Pistol);
  Switch(Game().bat, what == InHand::Bat);
  switch (what) {
    case InHand::Bat:
      SetActive(hero->Hand_Baseball, true);
      for (auto* o : {&hero->Hand_FlashLight, &hero->Hand_Key, &hero->Hand_Pistol}) SetActive(*o, false);
      if (hud) hud->Deactivate_PistolPanel(), hud->Activate_FiringButton(), hud->Switch_HitButtonToBaseball();
      break;
    case InHand::Pistol:
      for (auto* o : {&hero->Hand_Baseball, &hero->Hand_FlashLight, &hero->Hand_Key}) SetActive(*o, false);
      SetActive(hero->Hand_Pistol, true);
      if (hud) hud->Activate_PistolPanel(), hud->Activate_FiringButton(), hud->Switch_HitButtonToPistol();
      break;
    case InHand::Key:
      for (auto* o : {&hero->Hand_Baseball, &hero->Hand_FlashLight, &hero->Hand_Pistol}) SetActive(*o, false);
      if (hud) hud->Deactivate_FiringButton();
      SetActive(hero->Hand_Key, true);
      if (hud) hud->Deactivate_PistolPanel();
      break;
  }
}

}  // namespace Gravemoor
