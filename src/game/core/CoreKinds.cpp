#include "FeatureKinds.h"

#include "core/AudioManager.h"
#include "core/GravemoorGameManager.h"
#include "core/SaverScript.h"

namespace Gravemoor {

void RegisterCoreKinds(Platform::TypeRegistry& registry) {
  registry
      .Add<GravemoorGameManager>("GravemoorGameManager")
      .Add<SaverScript>("SaverScript")
      .Add<AudioManager>("AudioManager");
}

}  // namespace Gravemoor
