// The level's game rules: how the player dies, which control scheme is in use, which moves
// and HUD elements exist and how a caught player can escape. When the level starts it
// applies that configuration to the HUD and the cursor, reads the stored difficulty and
// puts the player at the furthest save point reached. Everybody reads it through the game context.
//
// Level authors set every field but Difficulty (copied from the preferences at start).
#pragma once

#include <vector>

#include "core/ControllerType.h"
#include "core/GameContext.h"
#include "core/GameType.h"
#include "core/SaverScript.h"
#include "platform/Scene.h"

namespace Gravemoor {

class GravemoorGameManager : public Platform::Behaviour {
 public:

  GameType gameType = GameType::DieWhenYouAreCaught;
  ControllerType controllerType = ControllerType::PcAndConsole;
  bool blueUVLightAttack = true;
  bool canJump = false;
  bool canCrouch = false;
  bool canSprint = false;
  bool canCarryBoxes = false;
  bool canCarryMultipleWeapon = false;
  bool showHealthBar = true;
  bool hasInventory = true;
  bool blinkOnInteractableObjects = true;
  bool showCrosshair = true;
  Platform::EventHook gameOverEventToInvoke;
  bool canPlayerEscapeByClickEnough = true;
  int neededClickAmountToEscape = 10;
  float durationForClickingTime = 3;
  std::vector<Platform::Handle<SaverScript>> SavingAreas;
  int Difficulty = 1;

  void Awake() override { Game().manager = this; }
  void Start() override;

  // Whether the level plays with the on-screen touch controls; keyboard and mouse otherwise,
  // also in a level without a manager (whose components report that at start).
  static bool TouchControls();

  static void Reflect(Platform::TypeBuilder<GravemoorGameManager>& t) {
    using G = GravemoorGameManager;
    t.Field("gameType", &G::gameType)
        .Field("controllerType", &G::controllerType)
        .Field("blueUVLightAttack", &G::blueUVLightAttack)
        .Field("canJump", &G::canJump)
        .Field("canCrouch", &G::canCrouch)
        .Field("canSprint", &G::canSprint)
        .Field("canCarryBoxes", &G::canCarryBoxes)
        .Field("canCarryMultipleWeapon", &G::canCarryMultipleWeapon)
        .Field("showHealthBar", &G::showHealthBar)
        .Field("hasInventory", &G::hasInventory)
        .Field("blinkOnInteractableObjects", &G::blinkOnInteractableObjects)
        .Field("showCrosshair", &G::showCrosshair)
        .Field("gameOverEventToInvoke", &G::gameOverEventToInvoke)
        .Field("canPlayerEscapeByClickEnough", &G::canPlayerEscapeByClickEnough)
        .Field("neededClickAmountToEscape", &G::neededClickAmountToEscape).Range(1, 1000)
        .Field("durationForClickingTime", &G::durationForClickingTime).Range(0.1, 600)
        .Field("SavingAreas", &G::SavingAreas)
        .Field("Difficulty", &G::Difficulty).State();
  }

 private:
  void LockCursorForDesktop() const;
  void PlaceAtSavePoint(int storedIndex) const;
};

}  // namespace Gravemoor
