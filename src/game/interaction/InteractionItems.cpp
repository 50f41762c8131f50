/*
 * Carries out the effects of acting on an item: keys and medical kits go through KeepInInventory
 * with a callback, while a finished repair runs its hook and cue before its object is destroyed.
 */
#include "interaction/InteractionItems.h"

#include "core/AudioManager.h"
#include "core/GameContext.h"
#include "core/GameEvents.h"
#include "interaction/ItemScript.h"
#include "interaction/KeyScript.h"
#include "player/HeroPlayerScript.h"

namespace Gravemoor {

void KeyItem::Act(ItemScript& item) const {
  item.KeepInInventory([&] {
    PlayItemGrab();
    // Dereferenced unchecked: RegisterInteractionKinds declares KeyScript as a need of the Key
    // kind.
    KeyScript& key = *item.GetComponent<KeyScript>();
    key.isGrabbed = true;
    Game().player->Grab_Key(key.KeyID);
  });
}

void MedKitItem::Act(ItemScript& item) const { item.KeepInInventory(PlayItemGrab); }

void RepairItem::Act(ItemScript& item) const {
  item.RunHook();
  Cue(&AudioManager::Play_Audio_PressAndHoldMaintainDone);
  Platform::Destroy(item.gameObject());
}

}  // namespace Gravemoor
