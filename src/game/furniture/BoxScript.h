// A box the player carries in front of the view and puts down again, one box at a time.
// While carried it rides on the camera rig, kinematic and without its collider; put down,
// it falls from where it was carried.
//
// The box carries an ItemScript of kind Box, a BoxCollider and a Rigidbody. isHolding and
// rigidbody are state. Hooks may call Interact.
#pragma once

#include "platform/Physics.h"
#include "platform/Scene.h"

namespace Gravemoor {

class BoxScript : public Platform::Behaviour {
 public:
  bool isHolding = false;
  Platform::Handle<Platform::Rigidbody> rigidbody;

  void Start() override { rigidbody = GetComponent<Platform::Rigidbody>(); }
  // Picks the box up, or puts the carried box down.
  void Interact();

  static void Reflect(Platform::TypeBuilder<BoxScript>& t) {
    t.Field("isHolding", &BoxScript::isHolding).State()
        .Field("rigidbody", &BoxScript::rigidbody).State()
        .Method("Interact", &BoxScript::Interact);
  }

 private:
  void Carry(bool carried);
};

}  // namespace Gravemoor
