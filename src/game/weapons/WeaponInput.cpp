#include "weapons/WeaponInput.h"

#include "core/GravemoorGameManager.h"
#include "player/HeroPlayerScript.h"
#include "platform/Input.h"

using namespace Platform;

namespace Gravemoor {

bool WeaponClickReleased(bool isGrabbed) {
  HeroPlayerScript* hero = HeroPlayerScript::Instance;
  const GravemoorGameManager* manager = GravemoorGameManager::Instance;
  if (!isGrabbed || !hero || hero->isHiding || !manager || manager->controllerType != ControllerType::PcAndConsole)
    return false;
  if (!Input::GetMouseButtonUp(0)) return false;
  if (!hero->isHeroBusy) return true;
  hero->isHeroBusy = false;
  return false;
}

}  // namespace Gravemoor
