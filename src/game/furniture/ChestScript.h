// A chest opened by its padlock's timing puzzle (LockManager on the Lock object). Until it is
// open, the item inside cannot be taken: its collider is switched off when the level starts.
//
// Level authors set: Cover (the lid, whose Animation holds "Chest_Cover_Open"), collider
// (switched off once open), Lock (the padlock object, authored inactive), itemInChest
// (optional). The object also carries an ItemScript of kind Chest and its sphere collider.
// isOpened is state. The padlock shows when the chest's item is acted on, and closes when
// the player walks away.
#pragma once

#include "platform/Physics.h"
#include "platform/Scene.h"

namespace Gravemoor {

class ChestScript : public Platform::Behaviour {
 public:
  bool isOpened = false;
  Platform::Handle<Platform::GameObject> Cover;
  Platform::Handle<Platform::Collider> collider;
  Platform::Handle<Platform::GameObject> Lock;
  Platform::Handle<Platform::GameObject> itemInChest;

  void Start() override;
  void Update() override;
  void OnTriggerExit(Platform::Collider& other) override;
  // A shut chest shows its padlock, its volume off while it shows.
  void ShowPadlock();

  static void Reflect(Platform::TypeBuilder<ChestScript>& t) {
    using C = ChestScript;
    t.Field("isOpened", &C::isOpened).State()
        .Field("Cover", &C::Cover).Required()
        .Field("collider", &C::collider).Required()
        .Field("Lock", &C::Lock).Required()
        .Field("itemInChest", &C::itemInChest);
  }

 private:
  void ClosePadlock();
  bool PlayerInVolume(const Platform::SphereCollider& volume) const;
};

}  // namespace Gravemoor
