#include "interaction/InventoryManager.h"

#include "core/Actions.h"
#include "core/Activation.h"
#include "core/AudioManager.h"
#include "core/GameContext.h"
#include "core/GravemoorGameManager.h"
#include "core/Requirements.h"
#include "hud/GameCanvas.h"
#include "interaction/ItemScript.h"
#include "interaction/KeyScript.h"
#include "platform/Input.h"
#include "player/HeroPlayerScript.h"
#include "weapons/BaseballScript.h"
#include "weapons/PistolScript.h"

using namespace Platform;

namespace Gravemoor {

namespace {
constexpr float StepDegrees = 45;
constexpr float ShownTurnSpeed = 50;  // degrees per second of the item facing the player

void SelectCue() {
  if (Game().sound) Game().sound->Play_Audio_Inventory_Select();
}
}  // namespace

void InventoryManager::Awake() {
  Game().inventory = this;
  ItemsInInventory.clear();
}

void InventoryManager::Start() {
  int slots = 0;
  for (auto& s : Slots) slots += bool(s);
  Require(*this, {{SlotContainer, "its SlotContainer"},
                  {slots >= Capacity, "eight Slots"},
                  {Game().hud, "a GameCanvas in the level"},
                  {Game().player, "a HeroPlayerScript in the level"},
                  {Game().manager, "a GravemoorGameManager in the level"}});
}

GameObject* InventoryManager::Current() const {
  if (CurrentItemIndex < 0 || CurrentItemIndex >= int(ItemsInInventory.size())) return nullptr;
  return ItemsInInventory[size_t(CurrentItemIndex)];
}

void InventoryManager::Add_Item(GameObject& item) {
  ItemsInInventory.push_back(&item);
  item.GetComponent<ItemScript>()->DeactivateCollidersAndRigidbody();
  Transform& t = item.transform();
  t.SetParent(&SlotContainer->transform());
  t.SetLocalScale(t.LocalScale() / 15);
  item.SetActive(false);
}

void InventoryManager::PlaceAtSlots(bool active) {
  for (size_t i = 0; i < ItemsInInventory.size(); ++i) {
    GameObject* item = ItemsInInventory[i];
    if (!item) continue;
    item->transform().SetLocalPosition(Slots[i]->LocalPosition());
    item->SetActive(active);
  }
}

void InventoryManager::ShowCurrentName() {
  GameCanvas& hud = *Game().hud;
  if (!SlotContainer->ActiveSelf() || !hud.Text_Current_Object_Name) return;
  if (GameObject* item = Current()) hud.Text_Current_Object_Name->text = item->GetComponent<ItemScript>()->Name;
}

void InventoryManager::Show_Inventory() {
  GameCanvas& hud = *Game().hud;
  HeroPlayerScript& hero = *Game().player;
  if (!isInventoryOpened) {
    isInventoryOpened = true;
    Time::SetTimeScale(0);
    if (hud.Text_Current_Object_Name) hud.Text_Current_Object_Name->text = "";
    hud.Hide_GameUI();
    SetActive(hero.FPSHands, false);
    PlaceAtSlots(true);
    SlotContainer->SetActive(true);
    CurrentItemIndex = 0;
    SlotContainer->transform().SetLocalEulerAngles(Vector3::Zero());
    ShowCurrentName();
    bool any = !ItemsInInventory.empty();
    SetActive(hud.Button_Inventory_Drop, any);
    SetActive(hud.Button_Inventory_Use, any);
  } else {
    isInventoryOpened = false;
    Time::SetTimeScale(1);
    hud.Show_GameUI();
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

void InventoryManager::RotateObjectByAmount(float amount) {
  Transform& t = SlotContainer->transform();
  Vector3 e = t.LocalEulerAngles();
  e.y += amount;
  t.SetLocalEulerAngles(e);
  if (Game().sound) Game().sound->Play_Audio_GoLeftRightButton();
}

void InventoryManager::Use_Item() {
  GameObject* item = Current();
  if (!item) return;
  HeroPlayerScript& hero = *Game().player;
  GameCanvas& hud = *Game().hud;
  switch (item->GetComponent<ItemScript>()->itemType) {
    case ItemType::Key:
      hero.Take_Key_OnHand(item->GetComponent<KeyScript>()->KeyID);
      hud.Click_Inventory();
      break;
    case ItemType::MedKit:
      if (hero.Health < 100) {
        hero.Get_Health();
        Remove_Item();
        hud.Click_Inventory();
      }
      break;
    case ItemType::Pistol:
      hero.Take_Pistol_OnHand();
      hud.Click_Inventory();
      break;
    case ItemType::BaseBallStick:
      hero.Take_BaseballBat_OnHand();
      hud.Click_Inventory();
      break;
    default:
      break;
  }
  SelectCue();
}

void InventoryManager::Remove_Item() {
  if (GameObject* item = Current()) Destroy(*item);
  if (CurrentItemIndex < int(ItemsInInventory.size()))
    ItemsInInventory.erase(ItemsInInventory.begin() + CurrentItemIndex);
}

void InventoryManager::Drop_Item() {
  GameObject* item = Current();
  if (!item) return;
  StartCoroutine(DroppingSomething());
  HeroPlayerScript& hero = *Game().player;
  GameCanvas& hud = *Game().hud;
  item->SetActive(true);
  item->transform().SetParent(nullptr);
  Transform& player = hero.transform();
  item->transform().SetPosition(player.Position() + player.Forward() + player.Up());
  ItemScript& script = *item->GetComponent<ItemScript>();
  script.ActivateCollidersAndRigidbody();
  auto inHand = [](const Handle<GameObject>& o) { return o && o->ActiveSelf(); };
  switch (script.itemType) {
    case ItemType::Pistol:
      if (inHand(hero.Hand_Pistol)) {
        if (Game().pistol) Game().pistol->SetEnabled(false);
        hero.Hand_Pistol->SetActive(false);
        SetActive(hud.Button_Hit, false);
      }
      break;
    case ItemType::Key:
      if (inHand(hero.Hand_Key)) hero.Hand_Key->SetActive(false);
      break;
    case ItemType::BaseBallStick:
      if (inHand(hero.Hand_Baseball)) {
        if (Game().bat) Game().bat->SetEnabled(false);
        hero.Hand_Baseball->SetActive(false);
        SetActive(hud.Button_Hit, false);
      }
      break;
    default:
      break;
  }
  ItemsInInventory.erase(ItemsInInventory.begin() + CurrentItemIndex);
  hud.Click_Inventory();
}

Coroutine InventoryManager::DroppingSomething() {
  Game().hud->isDroppingSomething = true;
  co_await Wait(1);
  if (Game().hud) Game().hud->isDroppingSomething = false;
}

}  // namespace Gravemoor
