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
  RegisterItemKind<DoorItem>(ItemType::Door);
  RegisterItemKind<DrawerItem>(ItemType::Drawer);
  RegisterItemKind<CabinetItem>(ItemType::Cabinet);
  RegisterItemKind<BoxItem>(ItemType::Box);
  RegisterItemKind<BedItem>(ItemType::Bed);
  RegisterItemKind<ChestItem>(ItemType::Chest);
  RegisterItemKind<NoteItem>(ItemType::Note);
  RegisterItemKind<LadderItem>(ItemType::Ladder);
  RegisterItemKind<LadderPlaceItem>(ItemType::LadderPuttingArea);
  RegisterItemKind<PlankItem>(ItemType::WoodToBreak);
}

}  // namespace Gravemoor
