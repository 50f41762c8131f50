// The empty right hand in the player's view: shown only while the player holds nothing, so
// that taking the flashlight, the pistol, the bat or a key into the hand replaces it rather
// than adding a second right hand beside it. Whatever shows or hides a held-item hand (a
// take-out, a pick-up, a drop, death), the empty hand follows before the frame is drawn.
//
// Level authors set: Hand_Empty (required: the empty hand's object, authored active). The
// held-item hands are the player's Hand_FlashLight, Hand_Pistol, Hand_Baseball and Hand_Key
// (HeroPlayerScript). Put it on an object that stays active, such as the player's.
#pragma once

#include "platform/Scene.h"

namespace Gravemoor {

class EmptyHandScript : public Platform::Behaviour {
 public:
  Platform::Handle<Platform::GameObject> Hand_Empty;

  void OnEnable() override { Follow(); }
  void LateUpdate() override { Follow(); }

  static void Reflect(Platform::TypeBuilder<EmptyHandScript>& t) {
    t.Field("Hand_Empty", &EmptyHandScript::Hand_Empty).Required();
  }

 private:
  void Follow();
};

}  // namespace Gravemoor
