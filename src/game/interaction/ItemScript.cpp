/*
 * Carries an item from the player's arrival in its volume to the act of its kind. The trigger
 * callbacks keep playerInRange and tell the chooser about arrivals; presses and finished holds
 * both end in Interact, which applies the shared refusals before it hands over to the kind. A kind
 * that stores its item comes back through KeepInInventory. The manager, player and inventory come
 * from the game context, and Ready must hold before they are used.
 */
#include "interaction/ItemScript.h"

#include "atmosphere/BlinkEffect.h"
#include "core/GameContext.h"
#include "core/GravemoorGameManager.h"
#include "core/GameEvents.h"
#include "core/Requirements.h"
#include "interaction/InteractionChooser.h"
#include "interaction/InventoryManager.h"
#include "interaction/ItemKind.h"
#include "interaction/ItemToMaintainScript.h"
#include "player/HeroPlayerScript.h"

using namespace Platform;

namespace Gravemoor {

namespace {
constexpr float InteractionPeriod = 0.5f;  // shared by every item
constexpr float HoldStep = 1.0f;

// A level without these has been reported by Start; nothing acts then.
bool Ready() { return Game().manager && Game().player && Game().inventory; }
}  // namespace

// The player can have several colliders; counting just the sphere keeps the others from causing
// extra entries and exits.
bool ItemScript::IsPlayerSphere(const Collider& other) {
  return other.CompareTag("Player") && dynamic_cast<const SphereCollider*>(&other) != nullptr;
}

void ItemScript::Start() {
  Require(*this);
}

std::string ItemScript::Missing() const {
  const ItemKind* kind = FindItemKind(itemType);
  return kind ? kind->Missing(*this) : "a behaviour registered for its itemType";
}

std::string ItemScript::Prompt() const {
  const ItemKind* kind = FindItemKind(itemType);
  return kind ? kind->Prompt(*this) : "";
}

void ItemScript::OnTriggerEnter(Collider& other) {
  if (!Ready() || GravemoorGameManager::TouchControls()) return;
  if (!IsPlayerSphere(other) || Game().player->isHoldingBox) return;
  playerInRange = true;
  if (auto* chooser = other.GetComponentInParent<InteractionChooser>()) chooser->Entered(*this);
}

// Unlike the entry, an exit is not ignored while the player holds a box, so an item entered
// earlier does not stay marked as in range.
void ItemScript::OnTriggerExit(Collider& other) {
  if (Ready() && IsPlayerSphere(other)) PlayerLeft();
}

void ItemScript::PlayerLeft() {
  if (GravemoorGameManager::TouchControls()) return;
  playerInRange = false;
  if (interactionType == InteractionType::PressAndHold) LetGo();
}

// Called each frame, but progress moves at most once per HoldStep, timed by lastTime. With
// durationForMaintain at 4 a full image goes 1, 0.75, 0.5, 0.25, 0, and the fourth step calls
// Interact. The first step comes at once if more than a second has passed since the item's last
// one.
void ItemScript::Hold() {
  if (Time::Clock() > lastTime + HoldStep) {
    lastTime = Time::Clock();
    float steps = GetComponent<ItemToMaintainScript>()->durationForMaintain;
    imageToFill->SetFillAmount(imageToFill->FillAmount() - 1 / steps);
    // The release that ends the hold must not also fire or swing the weapon in hand.
    Game().player->isHeroBusy = true;
    if (imageToFill->FillAmount() <= 0) Interact();
  }
  imageToFill->gameObject().SetActive(true);
}

// Refilling the image discards partial progress, so the next hold starts from full. Items without
// an image pass through unharmed, as PlayerLeft may call this for a level that set none.
void ItemScript::LetGo() {
  if (!imageToFill) return;
  imageToFill->SetFillAmount(1);
  imageToFill->gameObject().SetActive(false);
}

void ItemScript::RunHook() {
  if (!eventToInvokeWhenInteract.Empty()) eventToInvokeWhenInteract.Invoke();
}

void ItemScript::KeepInInventory(const std::function<void()>& take) {
  InventoryManager& inventory = *Game().inventory;
  // Start said what the level left it without; taking the item now would lose it.
  if (!inventory.Enabled())
    return Log::Error("ItemScript on '", gameObject().Path(), "' cannot be kept: the InventoryManager is switched off");
  if (!inventory.Has_Inventory_Room()) return Publish(Warning{"No room in Inventory"});
  // The order matters: take runs only once storing is possible, and the hook runs while the item
  // is not yet in the inventory.
  take();
  RunHook();
  inventory.Add_Item(gameObject());
}

void ItemScript::Interact() {
  if (!Ready()) return;
  // A tap reaches an item whether or not Start switched it off.
  if (std::string missing = FirstMissing(*this); !missing.empty())
    return Log::Error("ItemScript on '", gameObject().Path(), "' cannot act: it needs ", missing);
  HeroPlayerScript& hero = *Game().player;
  if (Game().inventory->isInventoryOpened) return;
  if (Time::Clock() < hero.lastInteractionTime + InteractionPeriod) return;
  // The time is kept on the hero, not on the item, which is what makes the limit common to all
  // items. After an interaction at 10.0 a press at 10.4 is dropped and one at 10.5 passes. It is
  // written before Act, so an Interact called from within the act is refused too.
  hero.lastInteractionTime = Time::Clock();
  Publish(PromptChanged{});
  // The pointer is used untested: this relies on the check above having stopped an item whose type
  // has no registered kind, a case that Missing reports.
  FindItemKind(itemType)->Act(*this);
}

void ItemScript::DeactivateCollidersAndRigidbody() {
  for (Collider* c : GetComponentsInChildren<Collider>()) {
    c->SetEnabled(false);
    gameObject().SetTag("Untagged");
  }
  for (BlinkEffect* blink : GetComponentsInChildren<BlinkEffect>(true)) blink->speed = 0;
  if (auto* body = GetComponent<Rigidbody>()) {
    body->isKinematic = true;
    body->useGravity = false;
  }
  // Stored, it is out of the player's reach; no exit is reported for a switched-off volume.
  playerInRange = false;
}

// The range flag stays false here; it takes a new trigger entry to set it again. The highlight
// restarts only if the manager exists and has it switched on.
void ItemScript::ActivateCollidersAndRigidbody() {
  transform().SetLocalScale(Vector3::One());
  for (Collider* c : GetComponentsInChildren<Collider>()) {
    c->SetEnabled(true);
    gameObject().SetTag("Item");
  }
  if (auto* body = GetComponent<Rigidbody>()) {
    body->isKinematic = false;
    body->useGravity = true;
  }
  if (Game().manager && Game().manager->blinkOnInteractableObjects)
    for (BlinkEffect* blink : GetComponentsInChildren<BlinkEffect>(true)) blink->speed = 2;
}

}  // namespace Gravemoor
