#include "FeatureKinds.h"

#include "weapons/BaseballScript.h"
#include "weapons/FlashLightScript.h"
#include "weapons/PistolAmmoScript.h"
#include "weapons/PistolScript.h"

namespace Gravemoor {

void RegisterWeaponsKinds(Platform::TypeRegistry& registry) {
  registry
      .Add<PistolScript>("PistolScript")
      .Add<PistolAmmoScript>("PistolAmmoScript")
      .Add<FlashLightScript>("FlashLightScript")
      .Add<BaseballScript>("BaseballScript");
}

}  // namespace Gravemoor
