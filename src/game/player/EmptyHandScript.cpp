/*
 * Polls the four held-item hands and sets the empty hand to the opposite.
 */
#include "player/EmptyHandScript.h"

#include "core/GameContext.h"
#include "player/HeroPlayerScript.h"

using namespace Platform;

namespace Gravemoor {

void EmptyHandScript::Follow() {
  const HeroPlayerScript* hero = Game().player;
  if (!Hand_Empty || !hero) return;  // before the player's creation: the authored state stands
  bool holding = false;
  // Active in the hierarchy, so a hand under a hidden parent does not count as held.
  for (const auto* hand : {&hero->Hand_FlashLight, &hero->Hand_Pistol, &hero->Hand_Baseball, &hero->Hand_Key})
    holding = holding || (*hand && (*hand)->ActiveInHierarchy());
  if (Hand_Empty->ActiveSelf() == holding) Hand_Empty->SetActive(!holding);
}

}  // namespace Gravemoor
