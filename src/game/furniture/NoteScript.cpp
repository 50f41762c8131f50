/*
 * Switches a note between lying in the level and being read, with isReading telling which.
 */
#include "furniture/NoteScript.h"

#include "atmosphere/BlinkEffect.h"
#include "core/GameContext.h"
#include "core/GameEvents.h"
#include "platform/Physics.h"

using namespace Platform;

namespace Gravemoor {

void NoteScript::Read() {
  if (isReading) return;
  isReading = true;
  if (meshRenderer) meshRenderer->SetEnabled(false);
  if (auto* trigger = GetComponent<Collider>()) trigger->SetEnabled(false);
  if (auto* blink = GetComponentInChildren<BlinkEffect>()) blink->Disable();  // its highlight stops once read
  // The note itself goes along, because the HUD keeps it and calls Unread on it when the reader
  // closes.
  Publish(NoteOpened{noteText, this});
}

void NoteScript::Unread() {
  isReading = false;
  if (auto* trigger = GetComponent<SphereCollider>()) trigger->SetEnabled(true);
  if (meshRenderer) meshRenderer->SetEnabled(true);
}

}  // namespace Gravemoor
