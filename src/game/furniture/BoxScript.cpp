/*
 * Toggles a box between carried and put down. Interact checks that the box and the player agree on
 * whether one is held, then Carry changes both flags, the collider, the rigidbody and the parent
 * together; changing one flag alone would make Interact refuse from then on.
 */
#include "furniture/BoxScript.h"

#include "core/AudioManager.h"
#include "core/GameContext.h"
#include "core/GameEvents.h"
#include "player/CameraLook.h"
#include "player/HeroPlayerScript.h"

using namespace Platform;

namespace Gravemoor {

void BoxScript::Interact() {
  HeroPlayerScript* hero = Game().player;
  if (!hero || hero->isHoldingBox != isHolding) return;  // putting down needs the box in hand, picking up free hands
  Carry(!isHolding);
  Cue(&AudioManager::Play_Item_Grab);
}

void BoxScript::Carry(bool carried) {
  isHolding = carried;
  if (auto* shape = GetComponent<BoxCollider>()) shape->SetEnabled(!carried);
  Game().player->isHoldingBox = carried;
  if (rigidbody) {
    rigidbody->isKinematic = carried;
    rigidbody->useGravity = !carried;
  }
  // Passing true keeps the world position, so the box drops from where it was held.
  if (!carried) return transform().SetParent(nullptr, true);
  if (!Game().look) return;
  transform().SetParent(&Game().look->transform(), true);
  transform().SetLocalPosition(transform().LocalPosition() + transform().Up() * 0.2f);  // lifted a little
}

}  // namespace Gravemoor
