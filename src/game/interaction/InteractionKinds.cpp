/*
 * Registers the interaction components with the type registry, declares what an item and the
 * inventory need around them, and binds four item types to the kinds that act on them.
 */
#include "FeatureKinds.h"

#include "core/GravemoorGameManager.h"
#include "interaction/InteractionChooser.h"
#include "interaction/InteractionItems.h"
#include "interaction/InventoryManager.h"
#include "interaction/ItemScript.h"
#include "interaction/ItemToMaintainScript.h"
#include "interaction/KeyScript.h"
#include "player/HeroPlayerScript.h"

namespace Gravemoor {

namespace {
bool HeldDown(const ItemScript& item) { return item.interactionType == InteractionType::PressAndHold; }

// States one need in two forms: the first function tests a live component, the second the same
// component as described in a file, by the number of targets its Slots field has.
Need EightSlots() {
  return NeedOf(
      "eight Slots",
      [](const Platform::Component& self) {
        int slots = 0;
        // An unset handle adds 0, so nine entries with two of them unset count as seven and fail.
        for (const auto& slot : static_cast<const InventoryManager&>(self).Slots) slots += bool(slot);
        return slots >= InventoryManager::Capacity;
      },
      [](const ComponentInFile& spot) { return spot.component.Targets("Slots").size() >= InventoryManager::Capacity; });
}
}  // namespace

void RegisterInteractionKinds(Platform::TypeRegistry& registry) {
  registry
      .Add<ItemScript>("ItemScript")
      .Add<KeyScript>("KeyScript")
      .Add<ItemToMaintainScript>("ItemToMaintainScript")
      .Add<InteractionChooser>("InteractionChooser")
      .Add<InventoryManager>("InventoryManager");
  // The last two needs apply only to press-and-hold items, which alone require an
  // ItemToMaintainScript and an image to fill.
  DeclareNeeds<ItemScript>({InLevel(&GameContext::manager), InLevel(&GameContext::player),
                            InLevel(&GameContext::inventory), WhatItsKindNeeds(),
                            When(&HeldDown, OnItsObject<ItemToMaintainScript>()), When(&HeldDown, Its("imageToFill"))});
  DeclareNeeds<InventoryManager>(
      {Its("SlotContainer"), EightSlots(), InLevel(&GameContext::player), InLevel(&GameContext::manager)});
  RegisterItemKind<KeyItem>(ItemType::Key, {OnItsObject<KeyScript>()});
  RegisterItemKind<MedKitItem>(ItemType::MedKit);
  RegisterItemKind<RepairItem>(ItemType::ItemToMaintain);
  RegisterItemKind<NoneItem>(ItemType::None);
}

}  // namespace Gravemoor
