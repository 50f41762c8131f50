#include "furniture/HideScript.h"

#include "core/Activation.h"
#include "core/AudioManager.h"
#include "core/GameContext.h"
#include "core/GravemoorGameManager.h"
#include "hud/GameCanvas.h"
#include "player/HeroPlayerScript.h"

using namespace Platform;

namespace Gravemoor {

void HideScript::Hide() {
  if (Time::Clock() <= lastHidingTime + 0.25f) return;
  lastHidingTime = Time::Clock();
  HeroPlayerScript* hero = Game().player;
  if (!hero) return;
  bool wasHiding = hero->isHiding;
  if (Game().hud) Game().hud->Blink();
  if (Game().sound) Game().sound->Play_Audio_Hide();
  wasHiding ? Leave() : Enter();
  if (GravemoorGameManager::TouchControls() && Game().hud)
    SetActive(Game().hud->Button_HideOut, !wasHiding);
}

void HideScript::Enter() {
  HeroPlayerScript& hero = *Game().player;
  hero.isHiding = true;
  hero.hidingPlace = this;  // known before the player's object goes off, to what listens for the way out
  SetActive(hero.MainCamera, false);
  hero.gameObject().SetActive(false);
  if (camera) camera->gameObject().SetActive(true);
  if (GameCanvas* hud = Game().hud) {
    hud->Hide_Warning();
    hud->Hide_GameUI();
  }
}

void HideScript::Leave() {
  HeroPlayerScript& hero = *Game().player;
  hero.isHiding = false;
  if (camera) camera->gameObject().SetActive(false);
  SetActive(hero.MainCamera, true);
  hero.gameObject().SetActive(true);
  if (Game().hud) Game().hud->Show_GameUI();
}

}  // namespace Gravemoor
