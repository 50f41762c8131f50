#include "furniture/DrawerScript.h"

#include "atmosphere/BlinkEffect.h"
#include "core/AudioManager.h"
#include "core/GameContext.h"
#include "core/GameEvents.h"
#include "interaction/InventoryManager.h"
#include "platform/Animation.h"
#include "platform/Physics.h"
#include "player/HeroPlayerScript.h"

using namespace Platform;

namespace Gravemoor {

namespace {

void SetColliderOf(const Handle<GameObject>& item, bool enabled) {
  if (!item) return;
  if (auto* c = item->GetComponent<Collider>()) c->SetEnabled(enabled);
}

// Stops an object's highlight: it rests, then switches off.
BlinkEffect* StopBlinking(Component& owner) {
  auto* blink = owner.GetComponentInChildren<BlinkEffect>();
  if (blink) {
    blink->speed = 0;
    blink->StartCoroutine(blink->DisableNow());
  }
  return blink;
}
}  // namespace

void DrawerScript::Start() { SetColliderOf(itemInDrawer, false); }

void DrawerScript::Interact() {
  auto* clips = GetComponent<Animation>();
  if (isOpened) {
    isOpened = false;
    Cue(&AudioManager::Play_Audio_Drawer_Open);  // the one cue serves both ways
    if (clips) clips->Play("DrawerClose");
    return;
  }
  if (Time::Clock() <= LastTimeTry + 1) return;
  LastTimeTry = Time::Clock();
  if (isLocked && !Unlock()) return;
  isOpened = true;
  Cue(&AudioManager::Play_Audio_Drawer_Open);
  BlinkEffect* blink = StopBlinking(*this);
  if (clips) clips->Play("DrawerOpen");
  StartCoroutine(ActivateInsideCollider(blink));
}

// The key taken into the hand unlocks it and is used up; without it the same message
// shows whether another key or none is in the hand.
bool DrawerScript::Unlock() {
  HeroPlayerScript* hero = Game().player;
  bool rightKey = hero && hero->Hand_Key && hero->Hand_Key->ActiveSelf() && hero->currentKeyIdinHands == KeyID_ToOpen;
  if (!rightKey) {
    Cue(&AudioManager::Play_Door_TryOpen);
    Publish(Warning{"Locked! Find the key."});
    return false;
  }
  isLocked = false;
  if (Game().inventory) Game().inventory->Remove_Item();
  hero->Hand_Key->SetActive(false);
  Cue(&AudioManager::Play_Door_UnLock);
  return true;
}

Coroutine DrawerScript::ActivateInsideCollider(Handle<BlinkEffect> effect) {
  co_await Wait(1);
  if (effect) effect->SetEnabled(false);
  SetColliderOf(itemInDrawer, true);
}

}  // namespace Gravemoor
