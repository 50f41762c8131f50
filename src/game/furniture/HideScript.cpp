#include "furniture/HideScript.h"

#include "core/Activation.h"
#include "core/AudioManager.h"
#include "hud/GameCanvas.h"
#include "core/GravemoorGameManager.h"
#include "player/HeroPlayerScript.h"

using namespace Platform;

namespace Gravemoor {

void HideScript::Hide() {
  if (Time::Clock() <= lastHidingTime + 0.25f) return;
  lastHidingTime = Time::Clock();
  HeroPlayerScript* hero = HeroPlayerScript::Instance;
  if (!hero) return;
  bool wasHiding = hero->isHiding;
  if (GameCanvas::Instance) GameCanvas::Instance->Blink();
  if (AudioManager::Instance) AudioManager::Instance->Play_Audio_Hide();
  wasHiding ? Leave() : Enter();
  if (GravemoorGameManager::TouchControls() && GameCanvas::Instance)
    SetActive(GameCanvas::Instance->Button_HideOut, !wasHiding);
}

void HideScript::Enter() {
  HeroPlayerScript& hero = *HeroPlayerScript::Instance;
  hero.isHiding = true;
  SetActive(hero.MainCamera, false);
  hero.gameObject().SetActive(false);
  if (camera) camera->gameObject().SetActive(true);
  hero.hidingPlace = this;
  if (GameCanvas* hud = GameCanvas::Instance) {
    hud->Hide_Warning();
    hud->Hide_GameUI();
  }
}

void HideScript::Leave() {
  HeroPlayerScript& hero = *HeroPlayerScript::Instance;
  hero.isHiding = false;
  if (camera) camera->gameObject().SetActive(false);
  SetActive(hero.MainCamera, true);
  hero.gameObject().SetActive(true);
  if (GameCanvas::Instance) GameCanvas::Instance->Show_GameUI();
}

}  // namespace Gravemoor
