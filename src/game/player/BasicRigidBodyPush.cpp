#include "player/BasicRigidBodyPush.h"

using namespace Platform;

namespace Gravemoor {

void BasicRigidBodyPush::OnControllerColliderHit(const ControllerColliderHit& hit) {
  if (!canPush) return;
  Rigidbody* body = hit.AttachedRigidbody();
  if (!body || body->isKinematic) return;
  if (!pushLayers.Contains(body->gameObject().Layer())) return;
  if (hit.moveDirection.y < -0.3f) return;  // coming down onto the body: standing on it, not pushing
  body->AddForce(Vector3{hit.moveDirection.x, 0, hit.moveDirection.z} * strength, ForceMode::Impulse);
}

}  // namespace Gravemoor
