#include "FeatureKinds.h"

#include "interaction/InteractionChooser.h"
#include "interaction/InteractionItems.h"
#include "interaction/InventoryManager.h"
#include "interaction/ItemScript.h"
#include "interaction/ItemToMaintainScript.h"
#include "interaction/KeyScript.h"

namespace Gravemoor {

void RegisterInteractionKinds(Platform::TypeRegistry& registry) {
  registry
      .Add<ItemScript>("ItemScript")
      .Add<KeyScript>("KeyScript")
      .Add<ItemToMaintainScript>("ItemToMaintainScript")
      .Add<InteractionChooser>("InteractionChooser")
      .Add<InventoryManager>("InventoryManager");
  RegisterItemKind<KeyItem>(ItemType::Key);
  RegisterItemKind<MedKitItem>(ItemType::MedKit);
  RegisterItemKind<RepairItem>(ItemType::ItemToMaintain);
  RegisterItemKind<NoneItem>(ItemType::None);
}

}  // namespace Gravemoor
