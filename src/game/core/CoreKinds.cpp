/*
 * Registers the core components by name and states what the game manager needs from a level.
 */
#include "FeatureKinds.h"

#include "core/AudioManager.h"
#include "core/GravemoorGameManager.h"
#include "core/SaverScript.h"
#include "player/HeroPlayerScript.h"

namespace Gravemoor {

void RegisterCoreKinds(Platform::TypeRegistry& registry) {
  registry
      .Add<GravemoorGameManager>("GravemoorGameManager")
      .Add<SaverScript>("SaverScript")
      .Add<AudioManager>("AudioManager");
  // GravemoorGameManager::Start uses the player and both controllers unchecked once Require
  // passes.
  DeclareNeeds<GravemoorGameManager>(
      {InLevel(&GameContext::player), ThePlayers("characterController"), ThePlayers("firstPersonController")});
}

}  // namespace Gravemoor
