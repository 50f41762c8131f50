// Gives loose physics objects a shove when the player's capsule walks into them, but not
// when it lands on them from above.
//
// Level authors set: pushLayers, canPush, strength.
#pragma once

#include "platform/Physics.h"
#include "platform/Scene.h"

namespace Gravemoor {

class BasicRigidBodyPush : public Platform::Behaviour {
 public:
  Platform::LayerMask pushLayers;
  bool canPush = false;
  float strength = 1.1f;

  void OnControllerColliderHit(const Platform::ControllerColliderHit& hit) override;

  static void Reflect(Platform::TypeBuilder<BasicRigidBodyPush>& t) {
    t.Field("pushLayers", &BasicRigidBodyPush::pushLayers)
        .Field("canPush", &BasicRigidBodyPush::canPush)
        .Field("strength", &BasicRigidBodyPush::strength).Range(0, 100);
  }
};

}  // namespace Gravemoor
