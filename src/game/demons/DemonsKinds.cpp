#include "FeatureKinds.h"

#include "demons/DemonScript.h"
#include "demons/EnemySpawnerScript.h"

namespace Gravemoor {

void RegisterDemonsKinds(Platform::TypeRegistry& registry) {
  registry
      .Add<DemonScript>("DemonScript")
      .Add<EnemySpawnerScript>("EnemySpawnerScript");
}

}  // namespace Gravemoor
