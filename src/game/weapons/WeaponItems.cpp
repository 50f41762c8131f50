#include "weapons/WeaponItems.h"

#include "core/GameContext.h"
#include "interaction/ItemScript.h"
#include "player/HeroPlayerScript.h"
#include "weapons/BaseballScript.h"
#include "weapons/FlashLightScript.h"
#include "weapons/PistolAmmoScript.h"
#include "weapons/PistolScript.h"

namespace Gravemoor {

const char* FlashlightItem::Missing(const ItemScript&) const {
  const HeroPlayerScript* hero = Game().player;
  return hero && hero->FlashLight ? nullptr : "the player's FlashLight (a Flashlight)";
}

void FlashlightItem::Act(ItemScript& item) const {
  PlayItemGrab();
  Game().player->FlashLight->SetEnabled(true);
  Game().flashlight->Grabbed();
  item.RunHook();
  Platform::Destroy(item.gameObject());
}

const char* PistolItem::Missing(const ItemScript&) const {
  return Game().pistol ? nullptr : "a PistolScript in the level (a Pistol)";
}

void PistolItem::Act(ItemScript& item) const {
  item.KeepInInventory([&] {
    PistolScript& pistol = *Game().pistol;
    pistol.SetEnabled(true);
    if (Game().bat) Game().bat->SetEnabled(false);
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
  return Game().bat ? nullptr : "a BaseballScript in the level (a BaseBallStick)";
}

void BatItem::Act(ItemScript& item) const {
  item.KeepInInventory([] {
    BaseballScript& bat = *Game().bat;
    bat.SetEnabled(true);
    if (Game().pistol) Game().pistol->SetEnabled(false);
    bat.Grabbed();
    PlayItemGrab();
  });
}

}  // namespace Gravemoor
