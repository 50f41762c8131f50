/*
 * Connects taken items to their weapons, leaving hands and counts to each script's Grabbed or
 * GrabIt. The pistol and the bat work inside a callback passed to KeepInInventory, while the
 * flashlight's object is destroyed after its hook.
 */
#include "weapons/WeaponItems.h"

#include "core/GameContext.h"
#include "interaction/ItemScript.h"
#include "player/HeroPlayerScript.h"
#include "weapons/BaseballScript.h"
#include "weapons/FlashLightScript.h"
#include "weapons/PistolAmmoScript.h"
#include "weapons/PistolScript.h"

namespace Gravemoor {

void FlashlightItem::Act(ItemScript& item) const {
  PlayItemGrab();
  Game().player->FlashLight->SetEnabled(true);
  Game().flashlight->Grabbed();
  item.RunHook();
  Platform::Destroy(item.gameObject());
}

void PistolItem::Act(ItemScript& item) const {
  item.KeepInInventory([&] {
    PistolScript& pistol = *Game().pistol;
    pistol.SetEnabled(true);
    // Both weapons read the same click in Update, so only one may stay enabled.
    if (Game().bat) Game().bat->SetEnabled(false);
    pistol.Grabbed(item.isGrabbedBefore);
    // Set after Grabbed, which needs the old value to tell a new pistol from one taken before.
    item.isGrabbedBefore = true;
    PlayItemGrab();
  });
}

void PistolAmmoItem::Act(ItemScript& item) const {
  item.GetComponent<PistolAmmoScript>()->GrabIt();
  item.RunHook();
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
