// The player's inventory of eight: keys, medical kits, the pistol and the bat. It keeps the
// picked-up objects themselves, inert, shrunk to ItemSize and hidden under SlotContainer, a turntable in
// the player's view shown only while the inventory is open (the game is paused then). The
// player turns it left and right, uses the item facing them (a key, the pistol or the bat
// into the hand, a medical kit to heal) or drops it in front of them.
//
// Level authors set: Slots (at least eight positions under SlotContainer; slot i faces the
// player when the container's yaw is i x 45 degrees), SlotContainer (authored inactive) and
// ItemSize (metres: the longest side of every stored item, a key as a ladder, so that each
// fills its slot alike).
// Hooks and widgets may call: Show_Inventory, Go_Left, Go_Right, Use_Item, Drop_Item.
#pragma once

#include <vector>

#include "platform/Scene.h"

namespace Gravemoor {

class InventoryManager : public Platform::Behaviour {
 public:
  static constexpr int Capacity = 8;

  std::vector<Platform::Handle<Platform::GameObject>> ItemsInInventory;
  std::vector<Platform::Handle<Platform::Transform>> Slots;
  Platform::Handle<Platform::GameObject> SlotContainer;
  int CurrentItemIndex = 0;
  bool isInventoryOpened = false;
  float ItemSize = 0.018f;

  void Awake() override;
  void Start() override;
  void Update() override;

  bool Has_Inventory_Room() const { return int(ItemsInInventory.size()) < Capacity; }
  // Stores a picked-up item; the caller has checked the room.
  void Add_Item(Platform::GameObject& item);
  // Opens or closes, with the player, the look and the cursor; refused while the weapon in
  // hand fires or swings, or when the inventory is switched off.
  void Toggle();
  // Opens or closes the turntable itself.
  void Show_Inventory();
  void Go_Left();
  void Go_Right();
  void Use_Item();
  void Drop_Item();
  // Destroys the current item and removes its entry; the index stays.
  void Remove_Item();
  void RotateObjectByAmount(float amount);

  static void Reflect(Platform::TypeBuilder<InventoryManager>& t) {
    using M = InventoryManager;
    t.Field("ItemsInInventory", &M::ItemsInInventory).State()
        .Field("Slots", &M::Slots)
        .Field("SlotContainer", &M::SlotContainer).Required()
        .Field("CurrentItemIndex", &M::CurrentItemIndex).State().Range(0, Capacity - 1)
        .Field("isInventoryOpened", &M::isInventoryOpened).State()
        .Field("ItemSize", &M::ItemSize).Range(0.001f, 1)
        .Method("Show_Inventory", &M::Show_Inventory)
        .Method("Go_Left", &M::Go_Left)
        .Method("Go_Right", &M::Go_Right)
        .Method("Use_Item", &M::Use_Item)
        .Method("Drop_Item", &M::Drop_Item);
  }

 private:
  void ShowCurrentName();
  void PlaceAtSlots(bool active);
  Platform::GameObject* Current() const;
};

}  // namespace Gravemoor
