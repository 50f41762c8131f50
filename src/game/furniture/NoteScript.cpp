#include "furniture/NoteScript.h"

#include "atmosphere/BlinkEffect.h"
#include "core/GameContext.h"
#include "hud/GameCanvas.h"
#include "platform/Physics.h"

using namespace Platform;

namespace Gravemoor {

void NoteScript::Read() {
  if (isReading) return;
  isReading = true;
  if (meshRenderer) meshRenderer->SetEnabled(false);
  if (auto* trigger = GetComponent<Collider>()) trigger->SetEnabled(false);
  GameCanvas* hud = Game().hud;
  if (!hud) return;
  hud->Show_Note(noteText);
  hud->CurrentNote = this;
  if (auto* blink = GetComponentInChildren<BlinkEffect>()) blink->Disable();  // its highlight stops once read
  // A tap that began on the note does not carry over to whatever is under it once closed.
  hud->LastClickedArea = nullptr;
}

void NoteScript::Unread() {
  isReading = false;
  if (auto* trigger = GetComponent<SphereCollider>()) trigger->SetEnabled(true);
  if (meshRenderer) meshRenderer->SetEnabled(true);
}

}  // namespace Gravemoor
