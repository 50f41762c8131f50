// Makes the first-person hands trail the view: they stay glued to a position target and
// turn toward an aim target with a lag proportional to speed.
//
// Level authors set: target, speed, positionTarget.
#pragma once

#include "core/GameContext.h"
#include "platform/Scene.h"

namespace Gravemoor {

class FPSHandRotator : public Platform::Behaviour {
 public:

  Platform::Handle<Platform::Transform> target;
  float speed = 2.5f;
  Platform::Handle<Platform::Transform> positionTarget;

  void Awake() override { Game().hands = this; }
  void LateUpdate() override;

  static void Reflect(Platform::TypeBuilder<FPSHandRotator>& t) {
    t.Field("target", &FPSHandRotator::target).Required()
        .Field("speed", &FPSHandRotator::speed).Range(0, 100)
        .Field("positionTarget", &FPSHandRotator::positionTarget).Required();
  }
};

}  // namespace Gravemoor
