// A prop that rattles when the horror detector shakes it: one oscillation along the fixed
// direction (1, 0.5, 1) around the place it stood at creation, about two cycles a second,
// losing 2.5 % of its amplitude each frame. While it rattles it is held at that place plus
// the offset, whatever else would move it; so it suits props that do not move otherwise.
//
// Level authors set nothing (a collider on the same object lets the detector find it).
// The detector calls Shake.
#pragma once

#include "platform/Scene.h"

namespace Gravemoor {

class ShakableObject : public Platform::Behaviour {
 public:
  float speed = 12;  // radians per second of game clock
  float amount = 0;
  Platform::Vector3 startingPos;

  void Awake() override;
  void Update() override;
  // A new rattle, 0.1 either way at random; one under way is replaced.
  void Shake();

  static void Reflect(Platform::TypeBuilder<ShakableObject>& t) {
    using S = ShakableObject;
    t.Field("speed", &S::speed).State()
        .Field("amount", &S::amount).State()
        .Field("startingPos", &S::startingPos).State()
        .Method("Shake", &S::Shake);
  }
};

}  // namespace Gravemoor
