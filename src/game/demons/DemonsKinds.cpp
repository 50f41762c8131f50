/*
 * Adds the demon and spawner components to the type registry and declares what a demon needs,
 * among them the player and manager that DemonScript.cpp dereferences without a null test.
 */
#include "FeatureKinds.h"

#include "core/GravemoorGameManager.h"
#include "demons/DemonScript.h"
#include "demons/EnemySpawnerScript.h"
#include "player/HeroPlayerScript.h"

namespace Gravemoor {

void RegisterDemonsKinds(Platform::TypeRegistry& registry) {
  registry
      .Add<DemonScript>("DemonScript")
      .Add<EnemySpawnerScript>("EnemySpawnerScript");
  DeclareNeeds<DemonScript>({InLevel(&GameContext::player), InLevel(&GameContext::manager), Its("agent"),
                             Its("animator"), Its("audioSource"), Its("audioSourceRoar")});
}

}  // namespace Gravemoor
