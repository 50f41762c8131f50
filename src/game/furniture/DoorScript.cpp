#include "furniture/DoorScript.h"

#include <string>

#include "atmosphere/BlinkEffect.h"
#include "core/AudioManager.h"
#include "core/GameContext.h"
#include "core/GameEvents.h"
#include "interaction/InventoryManager.h"
#include "platform/Physics.h"
#include "player/HeroPlayerScript.h"

using namespace Platform;

namespace Gravemoor {

namespace {
constexpr float kPartnerRadius = 4;
constexpr float kTryPeriod = 1;

}  // namespace

void DoorScript::Start() { animation = GetComponent<Animation>(); }

// The first other door leaf the overlap query reports whose own place lies within 4 units:
// no sorting by distance, so doors meant to work apart must stand further apart than that.
// A door's volume reaches a metre past its leaf, so the leaf's place, not its colliders,
// is what is measured: two doors 4.5 m apart in one hall stay apart.
DoorScript* DoorScript::Partner() const {
  const Vector3 here = transform().Position();
  for (Collider* c : Physics::OverlapSphere(here, kPartnerRadius)) {
    auto* other = c->GetComponent<DoorScript>();
    if (!other || &other->transform() == &transform()) continue;
    if (Vector3::Distance(other->transform().Position(), here) <= kPartnerRadius) return other;
  }
  return nullptr;
}

void DoorScript::PlayClip(const char* which, bool fromEnd, float speed) {
  if (!animation) return;
  std::string name = std::string("Custom_Animation_Door") + (leftDoor ? "Left_" : "Right_") + which;
  if (AnimationState* state = animation->State(name)) {
    state->SetTime(fromEnd ? state->Length() : 0);
    state->SetSpeed(speed);
  }
  animation->Play(name);
}

void DoorScript::TryToOpen() {
  if (Time::Clock() <= LastTimeTry + kTryPeriod) return;
  LastTimeTry = Time::Clock();
  if (!isLocked) return Toggle();
  HeroPlayerScript* hero = Game().player;
  bool keyInHand = hero && hero->Hand_Key && hero->Hand_Key->ActiveSelf();
  if (!keyInHand) {
    if (DoorScript* partner = Partner()) partner->TryToOpen();  // both leaves of a locked pair rattle
    return Rattle("Locked. Find the key!");
  }
  if (hero->currentKeyIdinHands != KeyID_ToOpen) return Rattle("Wrong Key!");
  isLocked = false;
  hero->Hand_Key->SetActive(false);
  if (Game().inventory) Game().inventory->Remove_Item();
  Cue(&AudioManager::Play_Door_UnLock);
  if (DoorScript* partner = Partner()) {
    partner->isLocked = false;
    partner->StartCoroutine(partner->OpenTheDoor());
  }
  StartCoroutine(OpenTheDoor());
}

void DoorScript::Toggle() {
  if (DoorScript* partner = Partner()) partner->TryToOpen();
  // The highlight stops after the door's first use.
  if (auto* blink = GetComponent<BlinkEffect>(); blink && blink->Enabled()) {
    blink->speed = 0;
    blink->StartCoroutine(blink->DisableNow());
  }
  if (isOpened) {
    isOpened = false;
    Cue(&AudioManager::Play_Door_Close);
    PlayClip("Open", true, -1);  // back along the opening path
  } else {
    PlayClip("Open", false, 1);
    isOpened = true;
    Cue(&AudioManager::Play_Door_Wooden_Open);
  }
}

void DoorScript::Rattle(const char* message) {
  PlayClip("Try", false, 1);
  Cue(&AudioManager::Play_Door_TryOpen);
  if (giveLockMessage) Publish(Warning{message});
}

void DoorScript::UnlockAndOpen() {
  isLocked = false;
  StartCoroutine(OpenTheDoor());
}

// Opens a door just unlocked: the attempt half a second later must pass the one-a-second
// limit although the door was tried a moment ago.
Coroutine DoorScript::OpenTheDoor() {
  LastTimeTry -= kTryPeriod;
  co_await Wait(0.5f);
  TryToOpen();
}

}  // namespace Gravemoor
