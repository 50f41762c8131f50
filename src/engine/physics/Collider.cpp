// Collider: joins and leaves the physics world with its enabled flag.
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/World.h"

using namespace Platform;
using Engine::FromBt;
using Engine::PhysicsSystem;
using Engine::ToBt;

namespace Platform {

void Collider::OnEnable() {
  if (PhysicsSystem* physics = Engine::World::CurrentService<PhysicsSystem>()) physics->ColliderEnabled(*this);
}
void Collider::OnDisable() {
  if (PhysicsSystem* physics = Engine::World::CurrentService<PhysicsSystem>()) physics->ColliderDisabled(*this);
}
Rigidbody* Collider::AttachedRigidbody() const {
  PhysicsSystem* physics = Engine::World::CurrentService<PhysicsSystem>();
  // With a physics system only bodies registered there count, and a character controller met first
  // on the way up ends the search with nullptr. Without one, the plain component search answers.
  return physics ? physics->AttachedRigidbody(*this) : GetComponentInParent<Rigidbody>();
}
Rigidbody* ControllerColliderHit::AttachedRigidbody() const {
  // A report without a collider has no body either.
  return collider ? collider->AttachedRigidbody() : nullptr;
}

}  // namespace Platform
