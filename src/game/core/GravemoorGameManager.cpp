#include "core/GravemoorGameManager.h"

#include "core/Activation.h"
#include "core/GameContext.h"
#include "core/Requirements.h"
#include "core/Settings.h"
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
  if (!Require(*this)) return;
  // A level may do without a HUD or a sound board: what gameplay tells them goes unheard.
  if (!Game().hud) Log::Info("this level has no GameCanvas: nothing shows on the HUD");
  if (!Game().sound) Log::Info("this level has no AudioManager: its sound cues stay silent");
  Difficulty = Settings::Difficulty.Read();
  LockCursorForDesktop();

  HeroPlayerScript& hero = *Game().player;
  // The capsule and the motor are off while the player is placed, so neither fights the move.
  hero.characterController->SetEnabled(false);
  hero.firstPersonController->SetEnabled(false);
  PlaceAtSavePoint(Settings::SavePointReachedHere());
  hero.characterController->SetEnabled(true);
  hero.firstPersonController->SetEnabled(true);
}

void GravemoorGameManager::LockCursorForDesktop() const {
  if (controllerType == ControllerType::Mobile) return;
  Cursor::SetLockState(CursorLockMode::Locked);
  Cursor::SetVisible(false);
}

void GravemoorGameManager::PlaceAtSavePoint(int storedIndex) const {
  if (storedIndex == -1) return;
  for (const auto& saver : SavingAreas) {
    if (!saver || saver->SavingIndex != storedIndex) continue;
    Game().player->transform().SetPosition(saver->transform().Position());
    saver->eventWhenStartedHere.Invoke();
    return;
  }
}

}  // namespace Gravemoor
