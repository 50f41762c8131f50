// The player's baseball bat: a short-reach swing that hurts the demon in front of the
// crosshair. Which weapon is in hand is the enabled flag of its component: the pickup and
// the take-out sequences of the player switch it on and off.
//
// Level authors set: Damage, isHitting, isGrabbed.
#pragma once

#include "platform/Scene.h"

namespace Gravemoor {

class BaseballScript : public Platform::Behaviour {
 public:
  static inline Platform::Handle<BaseballScript> Instance;

  int Damage = 40;
  bool isHitting = false;
  bool isGrabbed = false;

  void Awake() override { Instance = this; }

  static void Reflect(Platform::TypeBuilder<BaseballScript>& t) {
    using B = BaseballScript;
    t.Field("Damage", &B::Damage).Range(0, 1000000)
        .Field("isHitting", &B::isHitting)
        .Field("isGrabbed", &B::isGrabbed);
  }
};

}  // namespace Gravemoor
