/*
 * Puts the weapon components and weapon items on record in three steps. Four component types are
 * added to the type registry under string names, then each states the level-wide GameContext
 * members or same-object components it needs, and last each weapon ItemType is paired with its
 * item class and that item's own need.
 */
#include "FeatureKinds.h"

#include "core/GravemoorGameManager.h"
#include "platform/Rendering.h"
#include "player/HeroPlayerScript.h"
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
  DeclareNeeds<PistolScript>({InLevel(&GameContext::manager), InLevel(&GameContext::player)});
  DeclareNeeds<BaseballScript>({InLevel(&GameContext::manager), InLevel(&GameContext::player)});
  DeclareNeeds<FlashLightScript>(
      {OnItsObject<Platform::Light>(), InLevel(&GameContext::manager), InLevel(&GameContext::player)});
  DeclareNeeds<PistolAmmoScript>({InLevel(&GameContext::pistol)});
  // This string has a capital L, unlike FlashlightItem and ItemType::Flashlight, so the spellings
  // are not interchangeable.
  RegisterItemKind<FlashlightItem>(ItemType::Flashlight, {ThePlayers("FlashLight")});
  RegisterItemKind<PistolItem>(ItemType::Pistol, {InLevel(&GameContext::pistol)});
  RegisterItemKind<PistolAmmoItem>(ItemType::PistolAmmo, {OnItsObject<PistolAmmoScript>()});
  RegisterItemKind<BatItem>(ItemType::BaseBallStick, {InLevel(&GameContext::bat)});
}

}  // namespace Gravemoor
