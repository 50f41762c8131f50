/*
 * Filters the fire button for both weapons and, as its last step, may change the player's busy
 * flag.
 */
#include "weapons/WeaponInput.h"

#include "core/Actions.h"
#include "core/GameContext.h"
#include "core/GravemoorGameManager.h"
#include "hud/WidgetPress.h"
#include "platform/Input.h"
#include "player/HeroPlayerScript.h"

using namespace Platform;

namespace Gravemoor {

bool WeaponClickReleased(bool isGrabbed) {
  HeroPlayerScript* hero = Game().player;
  const GravemoorGameManager* manager = Game().manager;
  if (!isGrabbed || !hero || hero->isHiding || !manager || manager->controllerType != ControllerType::PcAndConsole)
    return false;
  if (!Input::GetButtonUp(Action::Fire) || PressTakenByWidget()) return false;
  if (!hero->isHeroBusy) return true;
  // This release is used up by ending the interaction; the next one can fire. A release taken by a
  // widget returns earlier and leaves the flag set.
  hero->isHeroBusy = false;
  return false;
}

}  // namespace Gravemoor
