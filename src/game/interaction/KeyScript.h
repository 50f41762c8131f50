// The identity of a key item (next to an ItemScript of kind Key): a door or drawer whose
// KeyID_ToOpen equals KeyID opens with it once the key is taken into the hand.
//
// Level authors set: KeyID. isGrabbed is set when the key is picked up. No methods for hooks.
#pragma once

#include "platform/Scene.h"

namespace Gravemoor {

class KeyScript : public Platform::Behaviour {
 public:
  int KeyID = 0;
  bool isGrabbed = false;

  static void Reflect(Platform::TypeBuilder<KeyScript>& t) {
    t.Field("KeyID", &KeyScript::KeyID).Field("isGrabbed", &KeyScript::isGrabbed).State();
  }
};

}  // namespace Gravemoor
