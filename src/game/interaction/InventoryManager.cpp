/*
 * Keeps picked-up objects in a list and shows them on a turntable whose yaw has to stay in step
 * with CurrentItemIndex. Add_Item shrinks and hides an object; Show_Inventory pauses time, lays
 * the list out over the slots and starts at the first entry. Turning left or right moves yaw and
 * index together, and using or dropping acts on the entry at that index. Toggle wraps
 * Show_Inventory with the changes to player, look and cursor, so it also serves to close the
 * turntable after an item is used or dropped.
 */
#include "interaction/InventoryManager.h"

#include <algorithm>

#include "core/Actions.h"
#include "core/Activation.h"
#include "core/AudioManager.h"
#include "core/GameContext.h"
#include "core/GameEvents.h"
#include "core/GravemoorGameManager.h"
#include "core/Requirements.h"
#include "interaction/ItemScript.h"
#include "interaction/KeyScript.h"
#include "platform/Input.h"
#include "platform/Rendering.h"
#include "player/CameraLook.h"
#include "player/HeroPlayerScript.h"
#include "weapons/BaseballScript.h"
#include "weapons/PistolScript.h"

using namespace Platform;

namespace Gravemoor {

namespace {
// Eight slots share a full turn: 360 / 8.
constexpr float StepDegrees = 45;
constexpr float ShownTurnSpeed = 50;  // degrees per second of the item facing the player

void SelectCue() { Cue(&AudioManager::Play_Audio_Inventory_Select); }

// The longest side of the box around everything an object shows, in metres.
float LongestSide(const GameObject& object) {
  // The box starts inside out so that the first corner sets both ends. With no mesh at all the
  // size stays negative, and the 0 in the final max turns it into 0.
  Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (const MeshFilter* filter : object.GetComponentsInChildren<MeshFilter>(true)) {
    AssetRef<Mesh> mesh = filter->SharedMesh();
    if (!mesh) continue;
    for (int corner = 0; corner < 8; ++corner) {
      // The three bits of corner pick max or min per axis: corner 5 (binary 101) is max x, min y,
      // max z. All eight are needed because a rotated part can reach furthest with any of them.
      Vector3 local{corner & 1 ? mesh->boundsMax.x : mesh->boundsMin.x, corner & 2 ? mesh->boundsMax.y : mesh->boundsMin.y,
                    corner & 4 ? mesh->boundsMax.z : mesh->boundsMin.z};
      Vector3 p = filter->transform().TransformPoint(local);
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
  }
  Vector3 size = hi - lo;
  return std::max({size.x, size.y, size.z, 0.0f});
}
}  // namespace

void InventoryManager::Awake() {
  Game().inventory = this;
  ItemsInInventory.clear();
}

void InventoryManager::Start() {
  Require(*this);
}

GameObject* InventoryManager::Current() const {
  // The index can point past the end, for instance after Remove_Item took the last entry; callers
  // then get null.
  if (CurrentItemIndex < 0 || CurrentItemIndex >= int(ItemsInInventory.size())) return nullptr;
  return ItemsInInventory[size_t(CurrentItemIndex)];
}

void InventoryManager::Add_Item(GameObject& item) {
  ItemsInInventory.push_back(&item);
  item.GetComponent<ItemScript>()->DeactivateCollidersAndRigidbody();
  Transform& t = item.transform();
  float longest = LongestSide(item);
  t.SetParent(&SlotContainer->transform());
  // With ItemSize 0.018, an item 0.36 m long is scaled by 0.05. One without a mesh measures 0 and
  // keeps its scale, which avoids dividing by zero.
  if (longest > 0) t.SetLocalScale(t.LocalScale() * (ItemSize / longest));
  item.SetActive(false);
  Publish(ItemStored{item.GetComponent<ItemScript>()->Name});
}

// Slots go by list position, so after a removal the later items each move up one slot at the next
// layout. Slots needs a set entry for every stored item.
void InventoryManager::PlaceAtSlots(bool active) {
  for (size_t i = 0; i < ItemsInInventory.size(); ++i) {
    GameObject* item = ItemsInInventory[i];
    if (!item) continue;
    item->transform().SetLocalPosition(Slots[i]->LocalPosition());
    item->SetActive(active);
  }
}

void InventoryManager::ShowCurrentName() {
  if (!SlotContainer->ActiveSelf()) return;
  GameObject* item = Current();
  Publish(InventoryShown{item ? item->GetComponent<ItemScript>()->Name : "", !ItemsInInventory.empty()});
}

void InventoryManager::Toggle() {
  const PistolScript* pistol = Game().pistol;
  const BaseballScript* bat = Game().bat;
  if (pistol && pistol->Enabled() && pistol->isFiring) return;
  if (bat && bat->Enabled() && bat->isHitting) return;
  // A manager the level left without its slots has switched itself off: no inventory then.
  if (!Enabled()) return;
  HeroPlayerScript& hero = *Game().player;
  // Read before Show_Inventory flips the flag; the rest of the method depends on the state before
  // the call.
  bool closing = isInventoryOpened;
  Show_Inventory();
  bool touch = GravemoorGameManager::TouchControls();
  if (closing) {
    if (!touch) {
      Cursor::SetLockState(CursorLockMode::Locked);
      Cursor::SetVisible(false);
    }
    hero.ActivatePlayer();
    hero.ActivatePlayerInputs();
  } else {
    Cursor::SetLockState(CursorLockMode::Confined);
    Cursor::SetVisible(true);
    hero.DeactivatePlayer();
  }
  // The look is switched back on when closing and off when opening.
  if (Game().look) Game().look->SetEnabled(closing);
}

// Called directly, this leaves the cursor, the look and the player's activation as they are;
// Toggle handles those.
void InventoryManager::Show_Inventory() {
  HeroPlayerScript& hero = *Game().player;
  if (!isInventoryOpened) {
    isInventoryOpened = true;
    Time::SetTimeScale(0);
    Publish(ModeChanged{Mode::Inventory});
    SetActive(hero.FPSHands, false);
    PlaceAtSlots(true);
    SlotContainer->SetActive(true);
    // Index and yaw are reset together, since slot 0 faces the player at yaw 0.
    CurrentItemIndex = 0;
    SlotContainer->transform().SetLocalEulerAngles(Vector3::Zero());
    ShowCurrentName();
  } else {
    isInventoryOpened = false;
    Time::SetTimeScale(1);
    Publish(ModeChanged{Mode::Inventory, false});
    SetActive(hero.FPSHands, true);
    SlotContainer->SetActive(false);
    PlaceAtSlots(false);
  }
}

void InventoryManager::Update() {
  if (!SlotContainer->ActiveSelf()) return;
  GameObject* item = Current();
  if (!item) return;
  // The game is paused while the turntable shows, so the facing item turns in unscaled time.
  item->transform().Rotate(Vector3{0, ShownTurnSpeed * Time::UnscaledDeltaTime(), 0});
  if (GravemoorGameManager::TouchControls()) return;
  if (Input::GetButtonUp(Action::InventoryLeft)) Go_Left();
  else if (Input::GetButtonUp(Action::InventoryRight)) Go_Right();
}

// From index 3 the yaw goes from 135 to 90 and the index to 2. At index 0 it wraps to 7 only when
// all eight places are filled (-45 is the same yaw as 315); with fewer items it stays put, as the
// last slot would be empty.
void InventoryManager::Go_Left() {
  int count = int(ItemsInInventory.size());
  if (CurrentItemIndex != 0) {
    if (CurrentItemIndex >= 1) {
      RotateObjectByAmount(-StepDegrees);
      --CurrentItemIndex;
    }
  } else if (count == Capacity) {
    RotateObjectByAmount(-StepDegrees);
    CurrentItemIndex = Capacity - 1;
  }
  ShowCurrentName();
}

// Stops at the last stored item: with three items, index 2 does not advance. Index 7 wraps to 0,
// where yaw 315 + 45 completes the turn.
void InventoryManager::Go_Right() {
  int count = int(ItemsInInventory.size());
  if (CurrentItemIndex == Capacity - 1) {
    if (count >= 1) {
      RotateObjectByAmount(StepDegrees);
      CurrentItemIndex = 0;
    }
  } else if (CurrentItemIndex <= Capacity - 2 && CurrentItemIndex < count - 1) {
    RotateObjectByAmount(StepDegrees);
    ++CurrentItemIndex;
  }
  ShowCurrentName();
}

// Turns the container only; the caller must move CurrentItemIndex by one to match.
void InventoryManager::RotateObjectByAmount(float amount) {
  Transform& t = SlotContainer->transform();
  Vector3 e = t.LocalEulerAngles();
  e.y += amount;
  t.SetLocalEulerAngles(e);
  Cue(&AudioManager::Play_Audio_GoLeftRightButton);
}

void InventoryManager::Use_Item() {
  GameObject* item = Current();
  if (!item) return;
  HeroPlayerScript& hero = *Game().player;
  switch (item->GetComponent<ItemScript>()->itemType) {
    case ItemType::Key:
      hero.Take_Key_OnHand(item->GetComponent<KeyScript>()->KeyID);
      Toggle();
      break;
    case ItemType::MedKit:
      // At full health the kit is kept and the inventory stays open.
      if (hero.Health < 100) {
        hero.Get_Health();
        Remove_Item();
        Toggle();
      }
      break;
    case ItemType::Pistol:
      hero.Take_Pistol_OnHand();
      Toggle();
      break;
    case ItemType::BaseBallStick:
      hero.Take_BaseballBat_OnHand();
      Toggle();
      break;
    default:
      break;
  }
  // Sounds for whichever item was current, even when nothing was used.
  SelectCue();
}

void InventoryManager::Remove_Item() {
  if (GameObject* item = Current()) Destroy(*item);
  // Runs even if the entry's object is already gone, so a dead entry is cleared too. The following
  // item slides into the same index.
  if (CurrentItemIndex < int(ItemsInInventory.size()))
    ItemsInInventory.erase(ItemsInInventory.begin() + CurrentItemIndex);
}

void InventoryManager::Drop_Item() {
  GameObject* item = Current();
  if (!item) return;
  Publish(ItemDropped{});
  HeroPlayerScript& hero = *Game().player;
  item->SetActive(true);
  // Detached first, so that the item no longer follows the turntable; it is then set one unit
  // ahead of the player and one up.
  item->transform().SetParent(nullptr);
  Transform& player = hero.transform();
  item->transform().SetPosition(player.Position() + player.Forward() + player.Up());
  ItemScript& script = *item->GetComponent<ItemScript>();
  script.ActivateCollidersAndRigidbody();
  // Only a hand object that is showing gets put away, so dropping the pistol while the bat is held
  // leaves the bat in hand.
  auto inHand = [](const Handle<GameObject>& o) { return o && o->ActiveSelf(); };
  switch (script.itemType) {
    case ItemType::Pistol:
      if (inHand(hero.Hand_Pistol)) {
        if (Game().pistol) Game().pistol->SetEnabled(false);
        hero.Hand_Pistol->SetActive(false);
        Publish(WeaponInHand{Weapon::None});
      }
      break;
    case ItemType::Key:
      if (inHand(hero.Hand_Key)) hero.Hand_Key->SetActive(false);
      break;
    case ItemType::BaseBallStick:
      if (inHand(hero.Hand_Baseball)) {
        if (Game().bat) Game().bat->SetEnabled(false);
        hero.Hand_Baseball->SetActive(false);
        Publish(WeaponInHand{Weapon::None});
      }
      break;
    default:
      break;
  }
  // Must come before Toggle: closing runs PlaceAtSlots(false) over the list, which would move the
  // dropped item to a slot position and hide it again.
  ItemsInInventory.erase(ItemsInInventory.begin() + CurrentItemIndex);
  Toggle();
}

}  // namespace Gravemoor
