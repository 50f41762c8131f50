#include "FeatureKinds.h"

#include "weapons/BaseballScript.h"
#include "weapons/FlashLightScript.h"
#include "weapons/PistolAmmoScript.h"
#include "weapons/PistolScript.h"
#include "weapons/WeaponItems.h"

namespace Gravemoor {

void RegisterWeaponsKinds(Platform::TypeRegistry& registry) {
  registry
      .Add<PistolScript>("PistolScript")
      .Add<PistolAmmoScript>("PistolAmmoScript")
      .Add<FlashLightScript>("FlashLightScript")
      .Add<BaseballScript>("BaseballScript");
  RegisterItemKind<FlashlightItem>(ItemType::Flashlight);
  RegisterItemKind<PistolItem>(ItemType::Pistol);
  RegisterItemKind<PistolAmmoItem>(ItemType::PistolAmmo);
  RegisterItemKind<BatItem>(ItemType::BaseBallStick);
}

}  // namespace Gravemoor
