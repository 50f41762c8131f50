// The player's baseball bat: a swing that strikes the demon under the crosshair within
// 3 units half a second after it starts, then blocks further swings for one more second.
// Which weapon is in hand is the enabled flag of its component: the pickup and the take-out
// sequences of the player switch it on and off.
//
// Keep it on an object that stays active (the player, say): the swing is a timed sequence
// and stops with its object. Its first-person model is the player's Hand_Baseball, whose
// animation player holds the clip "Hitting".
//
// Level authors set: Damage; isHitting and isGrabbed may start set. Hooks may call Hit.
#pragma once

#include "core/GameContext.h"
#include "platform/Scene.h"

namespace Gravemoor {

class BaseballScript : public Platform::Behaviour {
 public:

  int Damage = 40;
  bool isHitting = false;
  bool isGrabbed = false;

  void Awake() override { Game().bat = this; }
  void Start() override;
  void Update() override;

  // Starts a swing; nothing while one is under way or the inventory is open.
  void Hit();
  // Half a second in: the strike, its sound and the shake; a second later, ready again.
  Platform::Coroutine ReleaseHit();
  // Damages the demon under the crosshair within reach, if the ray meets it first.
  void CheckTheTarget();
  // The bat picked up: in hand whatever was there, the ammunition panel hidden.
  void Grabbed();

  static void Reflect(Platform::TypeBuilder<BaseballScript>& t) {
    using B = BaseballScript;
    t.Field("Damage", &B::Damage).Range(0, 1000000)
        .Field("isHitting", &B::isHitting)
        .Field("isGrabbed", &B::isGrabbed)
        .Method("Hit", &B::Hit);
  }
};

}  // namespace Gravemoor
