#include "furniture/ChestScript.h"

using namespace Platform;

namespace Gravemoor {

void ChestScript::Start() {
  if (!itemInChest) return;
  if (auto* c = itemInChest->GetComponent<Collider>()) c->SetEnabled(false);
}

}  // namespace Gravemoor
