#include "furniture/LockManager.h"

#include <cmath>

#include "core/Actions.h"
#include "core/AudioManager.h"
#include "core/GameContext.h"
#include "core/GameEvents.h"
#include "furniture/ChestScript.h"
#include "interaction/ItemScript.h"
#include "platform/Input.h"
#include "platform/Physics.h"

using namespace Platform;

namespace Gravemoor {

namespace {
constexpr float kSwing = 80;     // the pointer turns back at +-80 degrees
constexpr float kHitWithin = 19;

float Roll(const GameObject& o) { return o.transform().LocalEulerAngles().z; }

// Degrees between two rolls the shortest way round.
float Apart(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360 - d);
}
}  // namespace

void LockManager::Start() {
  if (lockItem) lockItem->transform().SetLocalEulerAngles({0, 0, float(Random::Range(-80, 80))});
  if (rotatableItem) angle = Roll(*rotatableItem);
}

void LockManager::Update() {
  if (!selected) Swing();
  if (Input::GetButtonUp(Action::TryPadlock)) Try();
}

void LockManager::Swing() {
  angle += (state ? offset : -offset) * Time::DeltaTime();
  if (rotatableItem) rotatableItem->transform().SetLocalEulerAngles({0, 0, angle});
  if (angle <= -kSwing) state = true;
  if (angle >= kSwing) state = false;
}

void LockManager::Try() {
  selected = true;
  if (rotatableItem && lockItem && Apart(Roll(*rotatableItem), Roll(*lockItem)) <= kHitWithin) {
    if (firstselect) return;
    firstselect = true;
    isLocked = false;
    OpenTreasure();
    if (lockObject) lockObject->SetActive(false);
    return;
  }
  if (lockAnim && clips.size() >= 2) {
    lockAnim->clip = clips[size_t(Random::Range(0, 2))];
    lockAnim->Play();
  }
  Cue(&AudioManager::Play_PadlockTry);
  Invoke("SetSelectable", 2);
}

void LockManager::OpenTreasure() {
  SetEnabled(false);
  ChestScript* chest = treasureScript;
  if (!chest) return;
  if (chest->collider) chest->collider->SetEnabled(false);
  chest->isOpened = true;
  Cue(&AudioManager::Play_TreasureOpen);
  if (chest->Cover)
    if (auto* lid = chest->Cover->GetComponent<Animation>()) lid->Play("Chest_Cover_Open");
  if (chest->itemInChest)
    if (auto* c = chest->itemInChest->GetComponent<Collider>()) c->SetEnabled(true);
  // The chest's volume went off with the player inside and stays off: no exit comes, and a
  // stale in-range flag would let the open chest take every later E in the level.
  if (auto* item = chest->GetComponent<ItemScript>()) item->playerInRange = false;
}

}  // namespace Gravemoor
