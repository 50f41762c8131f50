/*
 * Opens a cabinet once and frees its contents in two steps: Start blocks the inner item's
 * collider, Open plays the clip and stops the highlight, and a coroutine unblocks the item a
 * second later before removing the component.
 */
#include "furniture/CabinetScript.h"

#include "atmosphere/BlinkEffect.h"
#include "core/AudioManager.h"
#include "core/GameContext.h"
#include "core/GameEvents.h"
#include "interaction/ItemScript.h"
#include "platform/Animation.h"
#include "platform/Physics.h"

using namespace Platform;

namespace Gravemoor {

void CabinetScript::Start() {
  if (itemInCabinet)
    if (auto* c = itemInCabinet->GetComponent<Collider>()) c->SetEnabled(false);
}

void CabinetScript::Open() {
  // The component outlives the opening by a second, so a repeated call must be turned away here.
  if (isOpened) return;
  isOpened = true;
  Cue(&AudioManager::Play_Audio_Cabinet_Open);
  auto* blink = GetComponentInChildren<BlinkEffect>();
  if (blink) {
    blink->speed = 0;
    blink->StartCoroutine(blink->DisableNow());
  }
  if (auto* clips = GetComponent<Animation>()) clips->Play("Open");
  if (auto* volume = GetComponent<SphereCollider>()) volume->SetEnabled(false);
  StartCoroutine(ActivateInsideCollider(blink));
  if (auto* item = GetComponent<ItemScript>()) Destroy(*item);
}

Coroutine CabinetScript::ActivateInsideCollider(Handle<BlinkEffect> effect) {
  co_await Wait(1);
  // The highlight is tested again after the wait, as it may be absent or gone by then.
  if (effect) effect->SetEnabled(false);
  if (itemInCabinet)
    if (auto* c = itemInCabinet->GetComponent<Collider>()) c->SetEnabled(true);
  Destroy(*this);
}

}  // namespace Gravemoor
