#include "weapons/WeaponItems.h"

#include "interaction/ItemScript.h"
#include "player/HeroPlayerScript.h"
#include "weapons/BaseballScript.h"
#include "weapons/FlashLightScript.h"
#include "weapons/PistolAmmoScript.h"
#include "weapons/PistolScript.h"

namespace Gravemoor {

const char* FlashlightItem::Missing(const ItemScript&) const {
  const HeroPlayerScript* hero = HeroPlayerScript::Instance;
  return hero && hero->FlashLight ? nullptr : "the player's FlashLight (a Flashlight)";
}

void FlashlightItem::Act(ItemScript& item) const {
  PlayItemGrab();
  HeroPlayerScript::Instance->FlashLight->SetEnabled(true);
  FlashLightScript::Instance->Grabbed();
  item.RunHook();
  Platform::Destroy(item.gameObject());
}

const char* PistolItem::Missing(const ItemScript&) const {
  return PistolScript::Instance ? nullptr : "a PistolScript in the level (a Pistol)";
}

void PistolItem::Act(ItemScript& item) const {
  item.KeepInInventory([&] {
    PistolScript& pistol = *PistolScript::Instance;
    pistol.SetEnabled(true);
    if (BaseballScript::Instance) BaseballScript::Instance->SetEnabled(false);
    pistol.Grabbed(item.isGrabbedBefore);
    item.isGrabbedBefore = true;
    PlayItemGrab();
  });
}

const char* PistolAmmoItem::Missing(const ItemScript& item) const {
  return Needs<PistolAmmoScript>(item, "a PistolAmmoScript on its object (a PistolAmmo)");
}

void PistolAmmoItem::Act(ItemScript& item) const {
  item.GetComponent<PistolAmmoScript>()->GrabIt();
  item.RunHook();
}

const char* BatItem::Missing(const ItemScript&) const {
  return BaseballScript::Instance ? nullptr : "a BaseballScript in the level (a BaseBallStick)";
}

void BatItem::Act(ItemScript& item) const {
  item.KeepInInventory([] {
    BaseballScript& bat = *BaseballScript::Instance;
    bat.SetEnabled(true);
    if (PistolScript::Instance) PistolScript::Instance->SetEnabled(false);
    bat.Grabbed();
    PlayItemGrab();
  });
}

}  // namespace Gravemoor
