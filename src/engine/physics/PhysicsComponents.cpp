// The platform's physics components and queries, forwarded to the world's PhysicsSystem.
#include <cmath>

#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/World.h"

using namespace Platform;
using Engine::FromBt;
using Engine::PhysicsSystem;
using Engine::ToBt;

namespace {
// Uses CurrentOrNull, so it can be asked when there is no current world; the functions below then
// do nothing or return a default.
PhysicsSystem* System() {
  Engine::World* world = Engine::World::CurrentOrNull();
  return world ? world->System<PhysicsSystem>() : nullptr;
}

// PhysicsSystem::BodyOf first brings the body up to date with its component and transform, so even
// a plain getter can rebuild or move the Bullet body.
btRigidBody* BodyOf(const Rigidbody& rb) {
  PhysicsSystem* physics = System();
  return physics ? physics->BodyOf(rb) : nullptr;
}

// The body ready to be pushed, or nullptr when it is kinematic or not in the world.
btRigidBody* DynamicBody(const Rigidbody& rb) {
  btRigidBody* body = BodyOf(rb);
  // Bullet moves a kinematic body only where it is placed, so forces and velocities are dropped
  // here rather than stored for later.
  if (!body || rb.isKinematic) return nullptr;
  body->activate(true);  // a sleeping body ignores what it is given otherwise
  return body;
}

// Turns the caller's mask and trigger choice into the form PhysicsSystem reads; UseGlobal becomes
// a plain yes or no here.
Engine::QueryFilter Filter(const PhysicsSystem& physics, LayerMask mask, QueryTriggerInteraction triggers) {
  Engine::QueryFilter f;
  f.layers = mask.bits;
  f.triggers = physics.QueryTriggers(triggers);
  return f;
}

// The direction need not have unit length, since PhysicsSystem::Raycast normalizes it; a zero
// direction gives an empty list.
std::vector<RaycastHit> Cast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                             QueryTriggerInteraction triggers, bool nearestOnly) {
  PhysicsSystem* physics = System();
  if (!physics) return {};
  return physics->Raycast(origin, direction, maxDistance, Filter(*physics, mask, triggers), nearestOnly);
}

// The list follows the order in which the colliders joined the world, not their distance from the
// centre. With firstOnly it holds the earliest joined one.
std::vector<Collider*> Overlap(Vector3 center, float radius, LayerMask mask, QueryTriggerInteraction triggers,
                               bool firstOnly) {
  PhysicsSystem* physics = System();
  if (!physics) return {};
  return physics->OverlapSphere(center, radius, Filter(*physics, mask, triggers), firstOnly);
}
}  // namespace

namespace Platform {

// ---- colliders and bodies --------------------------------------------------------------------

void Collider::OnEnable() {
  if (PhysicsSystem* physics = System()) physics->ColliderEnabled(*this);
}
void Collider::OnDisable() {
  if (PhysicsSystem* physics = System()) physics->ColliderDisabled(*this);
}
Rigidbody* Collider::AttachedRigidbody() const {
  PhysicsSystem* physics = System();
  // The two branches can differ: the physics system knows only bodies that are registered with it,
  // and it stops at a character controller on the way up.
  return physics ? physics->AttachedRigidbody(*this) : GetComponentInParent<Rigidbody>();
}
Rigidbody* ControllerColliderHit::AttachedRigidbody() const {
  return collider ? collider->AttachedRigidbody() : nullptr;
}

void Rigidbody::OnEnable() {
  if (PhysicsSystem* physics = System()) physics->BodyEnabled(*this);
}
void Rigidbody::OnDisable() {
  if (PhysicsSystem* physics = System()) physics->BodyDisabled(*this);
}

// Zero stands both for a body at rest and for one that is not in the physics world.
Vector3 Rigidbody::Velocity() const {
  btRigidBody* body = BodyOf(*this);
  return body ? FromBt(body->getLinearVelocity()) : Vector3{};
}
// Goes through DynamicBody, so it wakes a sleeping body and has no effect on a kinematic one.
void Rigidbody::SetVelocity(Vector3 velocity) {
  if (btRigidBody* body = DynamicBody(*this)) body->setLinearVelocity(ToBt(velocity));
}
Vector3 Rigidbody::AngularVelocity() const {
  btRigidBody* body = BodyOf(*this);
  return body ? FromBt(body->getAngularVelocity()) : Vector3{};
}
void Rigidbody::SetAngularVelocity(Vector3 velocity) {
  if (btRigidBody* body = DynamicBody(*this)) body->setAngularVelocity(ToBt(velocity));
}
Vector3 Rigidbody::Position() const {
  btRigidBody* body = BodyOf(*this);
  return body ? FromBt(body->getWorldTransform().getOrigin()) : transform().Position();
}
Quaternion Rigidbody::Rotation() const {
  btRigidBody* body = BodyOf(*this);
  return body ? FromBt(body->getWorldTransform().getRotation()) : transform().Rotation();
}

// Force and Acceleration add to what Bullet applies over the coming step, so they suit calls
// repeated in each fixed step. Impulse and VelocityChange alter the velocity at once.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  btRigidBody* body = DynamicBody(*this);
  if (!body) return;
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: body->applyCentralForce(f); break;
    // Bullet divides by the mass again, which cancels it: with mass 2 an acceleration of 3 becomes
    // a force of 6, and the body still gains 3 units per second each second.
    case ForceMode::Acceleration: body->applyCentralForce(f * mass); break;
    case ForceMode::Impulse: body->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body->setLinearVelocity(body->getLinearVelocity() + f); break;
  }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  btRigidBody* body = DynamicBody(*this);
  if (!body) return;
  btVector3 t = ToBt(torque);
  // Acceleration and velocity change ignore the body's inertia, as their names say.
  btMatrix3x3 inertia = body->getInvInertiaTensorWorld().inverse();
  switch (mode) {
    case ForceMode::Force: body->applyTorque(t); break;
    // Bullet multiplies a torque by the inverse inertia, so multiplying by the inertia first
    // leaves t itself as the angular acceleration.
    case ForceMode::Acceleration: body->applyTorque(inertia * t); break;
    case ForceMode::Impulse: body->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: body->setAngularVelocity(body->getAngularVelocity() + t); break;
  }
}

// The strength falls off in a straight line from the centre to the radius. With force 10, radius 4
// and distance 1 it is 10 * (1 - 1/4) = 7.5, and at the radius itself it is 0.
void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier, ForceMode mode) {
  Vector3 at = Position();
  float distance = Vector3::Distance(at, position);
  // Written as a negated comparison so that a NaN distance is turned away too. The radius test
  // keeps the division below away from zero.
  if (!(distance <= radius) || radius <= 0) return;
  // Only the direction uses the lowered source, so a positive upwardsModifier tilts the push
  // upwards without changing its strength; the distance is still measured from position.
  Vector3 direction = (at - (position - Vector3::Up() * upwardsModifier)).Normalized();
  if (direction.SqrMagnitude() == 0) direction = Vector3::Up();  // at the very centre: straight up
  AddForce(direction * (force * (1 - distance / radius)), mode);
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* body = BodyOf(*this);
  // A kinematic body, or one not in the world, counts as awake.
  return body && !isKinematic && !body->isActive();
}
// The velocities are cleared first; otherwise the body would go on with its old speed once
// something wakes it.
void Rigidbody::Sleep() {
  btRigidBody* body = BodyOf(*this);
  if (!body || isKinematic) return;
  body->setLinearVelocity(btVector3(0, 0, 0));
  body->setAngularVelocity(btVector3(0, 0, 0));
  body->setActivationState(ISLAND_SLEEPING);
}
// The call is made for its side effect: DynamicBody activates the body it finds.
void Rigidbody::WakeUp() { DynamicBody(*this); }

// ---- the character controller ----------------------------------------------------------------

CollisionFlags CharacterController::Move(Vector3 motion) {
  PhysicsSystem* physics = System();
  if (!physics || !IsActiveAndEnabled()) return CollisionFlags::None;
  Vector3 before = transform().Position();
  // The hits are gathered in a local list and reported after the move is finished, so a handler
  // sees the final position, flags and velocity.
  std::vector<ControllerColliderHit> hits;
  flags_ = physics->Move(*this, motion, hits);
  float dt = Time::DeltaTime();
  velocity_ = dt > 0 ? (transform().Position() - before) / dt : Vector3{};
  // A handler may destroy the controller, so the handle is tested before each further report.
  Handle<CharacterController> self(this);
  for (const ControllerColliderHit& hit : hits) {
    if (!self) break;
    // Notify reaches the behaviours on the controller's own object.
    physics->Notify(*this, [&](Behaviour& b) { b.OnControllerColliderHit(hit); });
  }
  return flags_;
}

// ---- queries ---------------------------------------------------------------------------------

namespace Physics {

LayerMask DefaultRaycastLayers() {
  const auto& layers = Engine::World::Current().GetProject().layers;
  // The index of the name is the bit to clear: index 2 gives ~4u, which keeps every other layer.
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == "Ignore Raycast") return LayerMask{~(1u << i)};
  return AllLayers;
}

// On a miss the function returns before hit is assigned, so the caller must test the result before
// reading it.
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask layerMask,
             QueryTriggerInteraction triggers) {
  auto hits = Cast(origin, direction, maxDistance, layerMask, triggers, true);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layerMask,
             QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask layerMask,
                                   QueryTriggerInteraction triggers) {
  return Cast(ray.origin, ray.direction, maxDistance, layerMask, triggers, false);
}

std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask layerMask,
                                     QueryTriggerInteraction triggers) {
  return Overlap(center, radius, layerMask, triggers, false);
}

// Asks for the first collider only, since an empty or non-empty list already decides the answer.
bool CheckSphere(Vector3 center, float radius, LayerMask layerMask, QueryTriggerInteraction triggers) {
  return !Overlap(center, radius, layerMask, triggers, true).empty();
}

Vector3 Gravity() { return System() ? System()->Gravity() : Vector3{}; }
// Without a physics system the new value is dropped, not kept for a later world.
void SetGravity(Vector3 gravity) {
  if (PhysicsSystem* physics = System()) physics->SetGravity(gravity);
}

bool QueriesHitTriggers() { return Engine::World::Current().GetProject().queriesHitTriggers; }
void SetQueriesHitTriggers(bool hit) { Engine::World::Current().GetProject().queriesHitTriggers = hit; }

float FixedTimestep() { return Engine::World::Current().GetProject().fixedTimestep; }
void SetFixedTimestep(float seconds) {
  // Zero, negative and NaN steps all fail this test and leave the project's step as it was.
  if (seconds > 0) Engine::World::Current().GetProject().fixedTimestep = seconds;
  else Log::Error("Physics::SetFixedTimestep: the step must be above 0 seconds (was ", seconds, ")");
}

}  // namespace Physics
}  // namespace Platform
