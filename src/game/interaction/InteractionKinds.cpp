#include "FeatureKinds.h"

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
      .Add<InventoryManager>("InventoryManager");
}

}  // namespace Gravemoor
