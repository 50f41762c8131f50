#include "furniture/BoxScript.h"

#include "core/AudioManager.h"
#include "player/CameraLook.h"
#include "player/HeroPlayerScript.h"

using namespace Platform;

namespace Gravemoor {

void BoxScript::Interact() {
  HeroPlayerScript* hero = HeroPlayerScript::Instance;
  if (!hero || hero->isHoldingBox != isHolding) return;  // putting down needs the box in hand, picking up free hands
  Carry(!isHolding);
  if (AudioManager::Instance) AudioManager::Instance->Play_Item_Grab();
}

void BoxScript::Carry(bool carried) {
  isHolding = carried;
  if (auto* shape = GetComponent<BoxCollider>()) shape->SetEnabled(!carried);
  HeroPlayerScript::Instance->isHoldingBox = carried;
  if (rigidbody) {
    rigidbody->isKinematic = carried;
    rigidbody->useGravity = !carried;
  }
  if (!carried) return transform().SetParent(nullptr, true);
  if (!CameraLook::Instance) return;
  transform().SetParent(&CameraLook::Instance->transform(), true);
  transform().SetLocalPosition(transform().LocalPosition() + transform().Up() * 0.2f);  // lifted a little
}

}  // namespace Gravemoor
