// Everything the player can act on carries an ItemScript: doors, furniture, keys, medical
// kits, weapons, ladders and their places, planks to knock down, objects to repair by
// holding. It shows the prompt while the player's sphere is inside the item's trigger volume
// (keyboard-and-mouse scheme), watches E (or the held primary button for PressAndHold
// items), and Interact is the one entry point of every interaction: refused while the
// inventory is open and within half a second of any item's last interaction, it then acts
// by itemType.
//
// Level authors set: itemType, interactionType, Name (shown in the inventory), the hook
// eventToInvokeWhenInteract, and imageToFill for PressAndHold items; a trigger collider on
// the object. Kinds rely on companions: Key a KeyScript, Note a NoteScript, Ladder a LadderScript, WoodToBreak
// a Rigidbody and a BoxCollider, PressAndHold an ItemToMaintainScript.
// Hooks may call: Interact.
#pragma once

#include "interaction/InteractionType.h"
#include "interaction/ItemType.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/UI.h"

namespace Gravemoor {

class ItemScript : public Platform::Behaviour {
 public:
  ItemType itemType = ItemType::Door;
  std::string Name;
  bool playerInRange = false;
  InteractionType interactionType = InteractionType::Grab;
  Platform::EventHook eventToInvokeWhenInteract;
  bool isGrabbedBefore = false;
  Platform::Handle<Platform::Image> imageToFill;
  float lastTime = 0;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Platform::Collider& other) override;
  void OnTriggerExit(Platform::Collider& other) override;

  void Interact();
  // Storing: colliders off, tag "Untagged", highlight stopped, physics off.
  void DeactivateCollidersAndRigidbody();
  // Dropping: scale (1, 1, 1), colliders on, tag "Item", physics on, highlight back.
  void ActivateCollidersAndRigidbody();

  static void Reflect(Platform::TypeBuilder<ItemScript>& t) {
    using I = ItemScript;
    t.Field("itemType", &I::itemType)
        .Field("Name", &I::Name)
        .Field("playerInRange", &I::playerInRange).State()
        .Field("interactionType", &I::interactionType)
        .Field("eventToInvokeWhenInteract", &I::eventToInvokeWhenInteract)
        .Field("isGrabbedBefore", &I::isGrabbedBefore).State()
        .Field("imageToFill", &I::imageToFill)
        .Field("lastTime", &I::lastTime).State()
        .Method("Interact", &I::Interact);
  }

 private:
  const char* Prompt() const;
  void PickUpLadder();
  void OpenChest();
  void WatchPadlock();
  void PlayerLeft();
  void KnockDown();
  void Hook();
  void ResetHoldImage();
};

}  // namespace Gravemoor
