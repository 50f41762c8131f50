/*
 * Makes the furniture known to the rest of the game: each component type goes into the registry
 * under its name, then each item type is tied to the kind that acts for it, along with what that
 * kind needs in order to act.
 */
#include "FeatureKinds.h"

#include "furniture/BoxScript.h"
#include "furniture/CabinetScript.h"
#include "furniture/ChestScript.h"
#include "furniture/DoorScript.h"
#include "furniture/DrawerScript.h"
#include "furniture/FurnitureItems.h"
#include "furniture/HideScript.h"
#include "furniture/LadderScript.h"
#include "furniture/LockManager.h"
#include "furniture/NoteScript.h"

namespace Gravemoor {

void RegisterFurnitureKinds(Platform::TypeRegistry& registry) {
  registry
      .Add<NoteScript>("NoteScript")
      .Add<DoorScript>("DoorScript")
      .Add<ChestScript>("ChestScript")
      .Add<LockManager>("LockManager")
      .Add<DrawerScript>("DrawerScript")
      .Add<CabinetScript>("CabinetScript")
      .Add<BoxScript>("BoxScript")
      .Add<HideScript>("HideScript")
      .Add<LadderScript>("LadderScript");
  RegisterItemKind<DoorItem>(ItemType::Door, {OnItsObject<DoorScript>()});
  RegisterItemKind<DrawerItem>(ItemType::Drawer, {OnItsObject<DrawerScript>()});
  RegisterItemKind<CabinetItem>(ItemType::Cabinet, {OnItsObject<CabinetScript>()});
  RegisterItemKind<BoxItem>(ItemType::Box, {OnItsObject<BoxScript>()});
  RegisterItemKind<BedItem>(ItemType::Bed, {OnItsObject<HideScript>()});
  // ChestItem::Act takes the HideScript if there is one and otherwise uses the ChestScript
  // unchecked, so a chest needs one of the two.
  RegisterItemKind<ChestItem>(ItemType::Chest, {OnItsObject<ChestScript, HideScript>()});
  RegisterItemKind<NoteItem>(ItemType::Note, {OnItsObject<NoteScript>()});
  RegisterItemKind<LadderItem>(ItemType::Ladder, {ThePlayers("LadderPointInCamera"), OnItsObject<LadderScript>()});
  // Nothing is required here: the act uses the item's own transform and copes with a player who
  // carries no ladder.
  RegisterItemKind<LadderPlaceItem>(ItemType::LadderPuttingArea);
  RegisterItemKind<PlankItem>(ItemType::WoodToBreak,
                              {OnItsObject<Platform::Rigidbody>(), OnItsObject<Platform::BoxCollider>()});
}

}  // namespace Gravemoor
