#include "furniture/ChestScript.h"

#include <algorithm>
#include <cmath>

#include "interaction/ItemScript.h"

using namespace Platform;

namespace Gravemoor {

void ChestScript::Start() {
  if (!itemInChest) return;
  if (auto* c = itemInChest->GetComponent<Collider>()) c->SetEnabled(false);
}

void ChestScript::ShowPadlock() {
  if (isOpened) return;
  if (auto* volume = GetComponent<SphereCollider>()) volume->SetEnabled(false);
  if (Lock) Lock->SetActive(true);
}

// The padlock closes when the player walks away, solved or not.
void ChestScript::OnTriggerExit(Collider& other) {
  if (ItemScript::IsPlayerSphere(other)) ClosePadlock();
}

void ChestScript::ClosePadlock() {
  if (Lock && Lock->ActiveSelf()) Lock->SetActive(false);
}

// Showing the padlock switched the chest's volume off, so walking away from it brings no
// exit: once the player's sphere is out of the volume the player has left all the same, and
// a shut chest takes its volume back for the next try.
void ChestScript::Update() {
  auto* volume = GetComponent<SphereCollider>();
  if (!Lock || !Lock->ActiveSelf() || !volume || volume->Enabled() || PlayerInVolume(*volume)) return;
  ClosePadlock();
  if (auto* item = GetComponent<ItemScript>()) item->PlayerLeft();
  if (!isOpened) volume->SetEnabled(true);
}

bool ChestScript::PlayerInVolume(const SphereCollider& volume) const {
  Vector3 scale = transform().LossyScale();
  float radius = volume.radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  for (Collider* c : Physics::OverlapSphere(transform().TransformPoint(volume.center), radius, Physics::AllLayers,
                                            QueryTriggerInteraction::Collide))
    if (ItemScript::IsPlayerSphere(*c)) return true;
  return false;
}

}  // namespace Gravemoor
