#include "core/GravemoorGameManager.h"

#include "core/Activation.h"
#include "core/GameContext.h"
#include "core/Requirements.h"
#include "core/Settings.h"
#include "hud/GameCanvas.h"
#include "platform/Input.h"
#include "player/FirstPersonController.h"
#include "player/HeroPlayerScript.h"

using namespace Platform;

namespace Gravemoor {

bool GravemoorGameManager::TouchControls() {
  const GravemoorGameManager* manager = Game().manager;
  return manager && manager->controllerType == ControllerType::Mobile;
}

void GravemoorGameManager::Start() {
  const HeroPlayerScript* player = Game().player;
  if (!Require(*this, {{Game().hud, "a GameCanvas in the level"},
                       {player, "a HeroPlayerScript in the level"},
                       {player && player->characterController, "the player's characterController"},
                       {player && player->firstPersonController, "the player's firstPersonController"}}))
    return;
  Difficulty = Settings::Difficulty.Read();
  ConfigureHud();

  HeroPlayerScript& hero = *Game().player;
  // The capsule and the motor are off while the player is placed, so neither fights the move.
  hero.characterController->SetEnabled(false);
  hero.firstPersonController->SetEnabled(false);
  PlaceAtSavePoint(Settings::SavingIndex.Read());
  hero.characterController->SetEnabled(true);
  hero.firstPersonController->SetEnabled(true);
}

void GravemoorGameManager::ConfigureHud() const {
  GameCanvas& hud = *Game().hud;
  SetActive(hud.Crosshair, showCrosshair);
  SetActive(hud.Button_Jump, canJump);
  SetActive(hud.Button_Crouch, canCrouch);
  SetActive(hud.Button_Sprint, canSprint);
  if (!showHealthBar) SetActive(hud.Panel_Health, false);
  else if (gameType == GameType::DieWhenYourHealthIsRunOut) SetActive(hud.Panel_Health, true);

  bool mobile = controllerType == ControllerType::Mobile;
  if (mobile) {
    for (auto* o : {&hud.Controller_Joystick, &hud.Controller_Touchpad, &hud.Button_Pause}) SetActive(*o, true);
  } else {
    for (auto* o : {&hud.Controller_Joystick, &hud.Controller_Touchpad, &hud.Button_Pause, &hud.Button_Jump,
                    &hud.Button_Crouch, &hud.Button_Sprint, &hud.Button_Hit, &hud.Button_Flashlight})
      SetActive(*o, false);
    Cursor::SetLockState(CursorLockMode::Locked);
    Cursor::SetVisible(false);
  }
  if (hasInventory) {
    SetActive(hud.Button_Inventory, mobile);
    if (mobile) {
      SetActive(hud.Button_Inventory_Left_Text, false);
      SetActive(hud.Button_Inventory_Right_Text, false);
    }
  }
}

void GravemoorGameManager::PlaceAtSavePoint(int storedIndex) const {
  if (storedIndex == -1) return;
  for (const auto& saver : SavingAreas) {
    if (!saver || saver->SavingIndex != storedIndex) continue;
    Game().player->transform().SetPosition(saver->transform().Position());
    return;
  }
}

}  // namespace Gravemoor
