#include "interaction/ItemScript.h"

#include <algorithm>
#include <cmath>

#include "atmosphere/BlinkEffect.h"
#include "core/AudioManager.h"
#include "core/GameContext.h"
#include "core/GameEvents.h"
#include "core/GravemoorGameManager.h"
#include "core/Requirements.h"
#include "furniture/BoxScript.h"
#include "furniture/CabinetScript.h"
#include "furniture/ChestScript.h"
#include "furniture/DoorScript.h"
#include "furniture/DrawerScript.h"
#include "furniture/HideScript.h"
#include "furniture/LadderScript.h"
#include "furniture/NoteScript.h"
#include "hud/GameCanvas.h"
#include "interaction/InventoryManager.h"
#include "interaction/ItemToMaintainScript.h"
#include "interaction/KeyScript.h"
#include "platform/Input.h"
#include "player/HeroPlayerScript.h"
#include "weapons/BaseballScript.h"
#include "weapons/FlashLightScript.h"
#include "weapons/PistolAmmoScript.h"
#include "weapons/PistolScript.h"

using namespace Platform;

namespace Gravemoor {

namespace {
constexpr float InteractionPeriod = 0.5f;  // shared by every item
constexpr float HoldStep = 1.0f;

bool IsPlayerSphere(const Collider& other) {
  return other.CompareTag("Player") && dynamic_cast<const SphereCollider*>(&other) != nullptr;
}
// A level without these singletons has been reported by Start; nothing acts then.
bool Ready() {
  return Game().manager && Game().player &&
         Game().inventory;
}

// A door's or drawer's prompt: whether the key in hand is the right one plays no part.
const char* OpenPrompt(bool locked, bool opened) {
  GameObject* key = Game().player->Hand_Key;
  if (locked) return key && key->ActiveSelf() ? "Press E to Unlock" : "Press E to Open";
  return opened ? "Press E to Close" : "Press E to Open";
}
}  // namespace

void ItemScript::Start() {
  bool hold = interactionType == InteractionType::PressAndHold;
  Require(*this, {{Game().manager, "a GravemoorGameManager in the level"},
                  {Game().player, "a HeroPlayerScript in the level"},
                  {Game().inventory, "an InventoryManager in the level"},
                  {itemType != ItemType::Key || GetComponent<KeyScript>(), "a KeyScript on its object (a Key)"},
                  {itemType != ItemType::Note || GetComponent<NoteScript>(), "a NoteScript on its object (a Note)"},
                  {itemType != ItemType::Door || GetComponent<DoorScript>(), "a DoorScript on its object (a Door)"},
                  {itemType != ItemType::Drawer || GetComponent<DrawerScript>(), "a DrawerScript on its object (a Drawer)"},
                  {itemType != ItemType::Cabinet || GetComponent<CabinetScript>(),
                   "a CabinetScript on its object (a Cabinet)"},
                  {itemType != ItemType::Box || GetComponent<BoxScript>(), "a BoxScript on its object (a Box)"},
                  {itemType != ItemType::Bed || GetComponent<HideScript>(), "a HideScript on its object (a Bed)"},
                  {itemType != ItemType::Chest || GetComponent<ChestScript>() || GetComponent<HideScript>(),
                   "a ChestScript or a HideScript on its object (a Chest)"},
                  {itemType != ItemType::Ladder || GetComponent<LadderScript>(), "a LadderScript on its object (a Ladder)"},
                  {itemType != ItemType::WoodToBreak || (GetComponent<Rigidbody>() && GetComponent<BoxCollider>()),
                   "a Rigidbody and a BoxCollider on its object (a WoodToBreak)"},
                  {itemType != ItemType::Pistol || Game().pistol, "a PistolScript in the level (a Pistol)"},
                  {itemType != ItemType::BaseBallStick || Game().bat,
                   "a BaseballScript in the level (a BaseBallStick)"},
                  {itemType != ItemType::Flashlight || (Game().player && Game().player->FlashLight),
                   "the player's FlashLight (a Flashlight)"},
                  {itemType != ItemType::PistolAmmo || GetComponent<PistolAmmoScript>(),
                   "a PistolAmmoScript on its object (a PistolAmmo)"},
                  {!hold || GetComponent<ItemToMaintainScript>(), "an ItemToMaintainScript on its object (PressAndHold)"},
                  {!hold || imageToFill, "imageToFill (PressAndHold)"}});
}

const char* ItemScript::Prompt() const {
  switch (interactionType) {
    case InteractionType::Grab: return "Press E to Grab";
    case InteractionType::Hide: return "Press E to Hide";
    case InteractionType::Carry: return "Press E to Carry";
    case InteractionType::Read: return "Press E to Read";
    case InteractionType::Open:
      if (auto* door = GetComponent<DoorScript>()) return OpenPrompt(door->isLocked, door->isOpened);
      if (auto* drawer = GetComponent<DrawerScript>()) return OpenPrompt(drawer->isLocked, drawer->isOpened);
      return "Press E to Open";
    case InteractionType::PressAndHold: return "Press and Hold to Maintain";
    case InteractionType::Put: return "Press E to Put";
    case InteractionType::KnockDown: return "Press E to Knock Down";
  }
  return "";
}

void ItemScript::OnTriggerEnter(Collider& other) {
  if (!Ready() || GravemoorGameManager::TouchControls()) return;
  if (!IsPlayerSphere(other) || Game().player->isHoldingBox) return;
  playerInRange = true;
  Publish(PromptChanged{Prompt()});
}

void ItemScript::OnTriggerExit(Collider& other) {
  if (Ready() && IsPlayerSphere(other)) PlayerLeft();
}

void ItemScript::PlayerLeft() {
  // The padlock closes when the player walks away, solved or not.
  if (auto* chest = GetComponent<ChestScript>(); itemType == ItemType::Chest && chest && chest->Lock &&
                                                 chest->Lock->ActiveSelf())
    chest->Lock->SetActive(false);
  if (GravemoorGameManager::TouchControls()) return;
  playerInRange = false;
  Publish(PromptChanged{});
  if (interactionType == InteractionType::PressAndHold && GetComponent<ItemToMaintainScript>()) ResetHoldImage();
}

void ItemScript::ResetHoldImage() {
  imageToFill->SetFillAmount(1);
  imageToFill->gameObject().SetActive(false);
}

void ItemScript::Update() {
  if (itemType == ItemType::Chest) WatchPadlock();
  if (interactionType == InteractionType::PressAndHold) {
    if (!playerInRange) return;
    if (Input::GetMouseButton(0)) {
      if (Time::Clock() > lastTime + HoldStep) {
        lastTime = Time::Clock();
        float steps = GetComponent<ItemToMaintainScript>()->durationForMaintain;
        imageToFill->SetFillAmount(imageToFill->FillAmount() - 1 / steps);
        // The release that ends the hold must not also fire or swing the weapon in hand.
        Game().player->isHeroBusy = true;
        if (imageToFill->FillAmount() <= 0) Interact();
      }
      imageToFill->gameObject().SetActive(true);
    } else if (Input::GetMouseButtonUp(0)) {
      ResetHoldImage();
    }
    return;
  }
  if (!Input::GetKeyUp(KeyCode::E)) return;
  // A carried box can always be put down, wherever the player has taken it.
  auto* box = GetComponent<BoxScript>();
  if (playerInRange || (itemType == ItemType::Box && box && box->isHolding)) Interact();
}

void ItemScript::Hook() {
  if (!eventToInvokeWhenInteract.Empty()) eventToInvokeWhenInteract.Invoke();
}

void ItemScript::Interact() {
  if (!Ready()) return;
  InventoryManager& inventory = *Game().inventory;
  HeroPlayerScript& hero = *Game().player;
  if (inventory.isInventoryOpened) return;
  if (Time::Clock() < hero.lastInteractionTime + InteractionPeriod) return;
  hero.lastInteractionTime = Time::Clock();
  Publish(PromptChanged{});

  auto grabSound = [] {
    Cue(&AudioManager::Play_Item_Grab);
  };
  // An item the player keeps goes into the inventory once `take` has given what it brings
  // (the grab heard among it); without room, nothing at all happens but the warning.
  auto store = [&](auto take) {
    if (!inventory.Has_Inventory_Room()) return Publish(Warning{"No room in Inventory"});
    take();
    Hook();
    inventory.Add_Item(gameObject());
  };

  switch (itemType) {
    case ItemType::Door:
      GetComponent<DoorScript>()->TryToOpen();
      break;
    case ItemType::Cabinet:
      GetComponent<CabinetScript>()->Open();
      Hook();
      break;
    case ItemType::Drawer:
      GetComponent<DrawerScript>()->Interact();
      Hook();
      break;
    case ItemType::Box:
      GetComponent<BoxScript>()->Interact();
      Hook();
      break;
    case ItemType::Bed:
      GetComponent<HideScript>()->Hide();
      Hook();
      break;
    case ItemType::Chest:
      OpenChest();
      Hook();
      break;
    case ItemType::Key:
      store([&] {
        grabSound();
        GetComponent<KeyScript>()->isGrabbed = true;
        hero.Grab_Key(GetComponent<KeyScript>()->KeyID);
      });
      break;
    case ItemType::Note:
      if (NoteScript* note = GetComponent<NoteScript>(); !note->isReading) {
        note->Read();
        Hook();
      } else {
        if (Game().hud) Game().hud->Hide_Note();
      }
      break;
    case ItemType::Ladder:
      if (GetComponent<LadderScript>()->isPut) return;
      PickUpLadder();
      Hook();
      break;
    case ItemType::WoodToBreak:
      KnockDown();
      break;
    case ItemType::LadderPuttingArea: {
      GameObject* ladder = hero.Carrying_Ladder;
      LadderScript* state = ladder ? ladder->GetComponent<LadderScript>() : nullptr;
      if (state && !state->isPut && Game().hud) Game().hud->Drop_GrabbedLadder(transform());
      Hook();
      break;
    }
    case ItemType::None:
      break;
    case ItemType::MedKit:
      store(grabSound);
      break;
    case ItemType::Pistol:
      store([&] {
        Game().pistol->SetEnabled(true);
        if (Game().bat) Game().bat->SetEnabled(false);
        Game().pistol->Grabbed(isGrabbedBefore);
        isGrabbedBefore = true;
        grabSound();
      });
      break;
    case ItemType::BaseBallStick:
      store([&] {
        Game().bat->SetEnabled(true);
        if (Game().pistol) Game().pistol->SetEnabled(false);
        Game().bat->Grabbed();
        grabSound();
      });
      break;
    case ItemType::ItemToMaintain:
      Hook();
      Cue(&AudioManager::Play_Audio_PressAndHoldMaintainDone);
      Destroy(gameObject());
      break;
    case ItemType::Flashlight:
      grabSound();
      hero.FlashLight->SetEnabled(true);
      Game().flashlight->Grabbed();
      Hook();
      Destroy(gameObject());
      break;
    case ItemType::PistolAmmo:
      GetComponent<PistolAmmoScript>()->GrabIt();
      Hook();
      break;
  }
}

// A chest to hide in hides the player; a shut chest shows its padlock instead.
void ItemScript::OpenChest() {
  for (BlinkEffect* blink : GetComponentsInChildren<BlinkEffect>()) blink->Disable();
  if (auto* hide = GetComponent<HideScript>()) return hide->Hide();
  ChestScript* chest = GetComponent<ChestScript>();
  if (chest->isOpened) return;
  if (auto* volume = GetComponent<SphereCollider>()) volume->SetEnabled(false);
  if (chest->Lock) chest->Lock->SetActive(true);
}

// Showing the padlock switches the chest's volume off, so walking away from it brings no
// exit: once the player's sphere is out of the volume the player has left all the same (the
// padlock closes), and a shut chest takes its volume back for the next try.
void ItemScript::WatchPadlock() {
  auto* chest = GetComponent<ChestScript>();
  auto* volume = GetComponent<SphereCollider>();
  if (!Ready() || !chest || !chest->Lock || !chest->Lock->ActiveSelf() || !volume || volume->Enabled()) return;
  Vector3 scale = transform().LossyScale();
  float radius = volume->radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  for (Collider* c : Physics::OverlapSphere(transform().TransformPoint(volume->center), radius, Physics::AllLayers,
                                            QueryTriggerInteraction::Collide))
    if (IsPlayerSphere(*c)) return;
  PlayerLeft();
  if (!chest->isOpened) volume->SetEnabled(true);
}

void ItemScript::PickUpLadder() {
  HeroPlayerScript& hero = *Game().player;
  hero.Carrying_Ladder = gameObject();
  for (SphereCollider* sphere : GetComponents<SphereCollider>()) sphere->SetEnabled(false);
  if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
  for (BlinkEffect* blink : GetComponentsInChildren<BlinkEffect>()) blink->Disable();
  Cue(&AudioManager::Play_Item_Grab);
  // Its volume is gone with the player still inside: no exit comes, and a stale in-range
  // flag would take E at the ladder place for another pickup of the carried ladder.
  playerInRange = false;
  Transform& point = hero.LadderPointInCamera->transform();
  transform().SetParent(point.Parent());
  transform().SetPosition(point.Position());
  transform().SetEulerAngles(point.EulerAngles());
  transform().SetLocalScale(point.LocalScale());
}

void ItemScript::KnockDown() {
  Rigidbody& body = *GetComponent<Rigidbody>();
  body.isKinematic = false;
  body.useGravity = true;
  body.AddExplosionForce(100, transform().Position(), 1);
  int x = Random::Range(-90, 90);
  int y = Random::Range(-90, 90);
  int z = Random::Range(-90, 90);
  body.AddTorque(Vector3{float(x), float(y), float(z)});
  Cue(&AudioManager::Play_WoodBreakable);
  if (auto* blink = GetComponent<BlinkEffect>()) blink->Disable();
  GetComponent<BoxCollider>()->SetEnabled(false);
  Hook();
  Destroy(gameObject(), 2);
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
