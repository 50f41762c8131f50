#include "interaction/InteractionChooser.h"

#include <algorithm>

#include "core/Actions.h"
#include "core/GameContext.h"
#include "core/GameEvents.h"
#include "furniture/BoxScript.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "player/HeroPlayerScript.h"

using namespace Platform;

namespace Gravemoor {

namespace {
// Degrees by which another item must lie nearer the middle of the view to take the focus,
// so that the sway of a walk does not toss the prompt between two items side by side.
constexpr float FocusMargin = 3;

bool InReach(const Handle<ItemScript>& item) { return item && item->playerInRange && item->IsActiveAndEnabled(); }
bool InteractReleased() { return Input::GetButtonUp(Action::Interact); }
bool HeldDown(const ItemScript& item) { return item.interactionType == InteractionType::PressAndHold; }

// A carried box rides on the camera rig, out of every volume it was picked up in.
ItemScript* CarriedBox() {
  for (BoxScript* box : FindObjectsOfType<BoxScript>())
    if (box->isHolding) return box->GetComponent<ItemScript>();
  return nullptr;
}
}  // namespace

void InteractionChooser::Update() {
  Refocus();
  if (InteractReleased()) Press();
  if (!focus || !HeldDown(*focus)) return;
  if (Input::GetButton(Action::Repair)) focus->Hold();
  else if (Input::GetButtonUp(Action::Repair)) focus->LetGo();
}

// What has just come within reach (or back) is prompted, as long as nothing else lies
// clearly nearer the middle of the view.
void InteractionChooser::Entered(ItemScript& item) {
  if (!InReach(&item)) return;
  auto known = [&](const Handle<ItemScript>& h) { return h.Get() == &item; };
  if (std::none_of(inReach_.begin(), inReach_.end(), known)) inReach_.emplace_back(item);
  Focus(&item);
}

void InteractionChooser::Tapped(ItemScript& item) {
  const HeroPlayerScript* hero = GetComponent<HeroPlayerScript>();
  if (hero && hero->isHoldingBox && !item.GetComponent<BoxCollider>()) return;
  item.Interact();
}

void InteractionChooser::Refocus() {
  std::erase_if(inReach_, [](const Handle<ItemScript>& item) { return !InReach(item); });
  if (ItemScript* best = Best(); best != focus.Get()) Focus(best);
}

void InteractionChooser::Focus(ItemScript* item) {
  if (focus && focus.Get() != item && HeldDown(*focus)) focus->LetGo();
  bool hadFocus = focus.Get() != nullptr;
  focus = item;
  if (item) Publish(PromptChanged{item->Prompt()});
  else if (hadFocus) Publish(PromptChanged{});
}

ItemScript* InteractionChooser::Best() const {
  const Camera* camera = Camera::Main();
  const Transform& eye = camera ? camera->transform() : transform();
  auto offView = [&](const ItemScript& item) {
    float degrees = Vector3::Angle(eye.Forward(), item.transform().Position() - eye.Position());
    return &item == focus.Get() ? degrees - FocusMargin : degrees;
  };
  ItemScript* best = nullptr;
  float bestDegrees = 0;
  for (const Handle<ItemScript>& item : inReach_)
    if (float degrees = offView(*item); !best || degrees < bestDegrees) best = item, bestDegrees = degrees;
  return best;
}

void InteractionChooser::Press() {
  if (ItemScript* box = CarriedBox()) return box->Interact();
  if (focus && !HeldDown(*focus)) focus->Interact();
}

void InteractionChooser::OnDisable() {
  const HeroPlayerScript* hero = GetComponent<HeroPlayerScript>();
  if (hero && hero->isHiding && hero->hidingPlace) hero->hidingPlace->StartCoroutine(ListenWhileHidden());
}

// A hidden player's object is off, and this chooser with it; the hiding place stays on and
// runs this until the player comes out, so that E still reaches the place.
Coroutine InteractionChooser::ListenWhileHidden() {
  Handle<InteractionChooser> self = this;
  while (true) {
    co_await Wait(0);
    const HeroPlayerScript* hero = self ? self->GetComponent<HeroPlayerScript>() : nullptr;
    if (!hero || !hero->isHiding || self->IsActiveAndEnabled()) co_return;
    if (InteractReleased()) self->Press();
  }
}

}  // namespace Gravemoor
