// Rigidbody: its calls go straight to its Bullet body.
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/World.h"

using namespace Platform;
using Engine::FromBt;
using Engine::PhysicsSystem;
using Engine::ToBt;

namespace {
// Looks the physics service up again on each call, so no body pointer is kept between calls. Gives
// nullptr when there is no current service, and the methods below turn that into a zero vector,
// the transform's own value or no action.
btRigidBody* BodyOf(const Rigidbody& rb) {
  PhysicsSystem* physics = Engine::World::CurrentService<PhysicsSystem>();
  return physics ? physics->BodyOf(rb) : nullptr;
}

// The body ready to be pushed, or nullptr when it is kinematic or not in the world.
btRigidBody* DynamicBody(const Rigidbody& rb) {
  btRigidBody* body = BodyOf(rb);
  if (!body || rb.isKinematic) return nullptr;
  body->activate(true);  // a sleeping body ignores what it is given otherwise
  return body;
}
}  // namespace

namespace Platform {

void Rigidbody::OnEnable() {
  if (PhysicsSystem* physics = Engine::World::CurrentService<PhysicsSystem>()) physics->BodyEnabled(*this);
}
void Rigidbody::OnDisable() {
  if (PhysicsSystem* physics = Engine::World::CurrentService<PhysicsSystem>()) physics->BodyDisabled(*this);
}

// Reads go through BodyOf rather than DynamicBody, so they also work on a kinematic body and do
// not wake a sleeping one.
Vector3 Rigidbody::Velocity() const {
  btRigidBody* body = BodyOf(*this);
  return body ? FromBt(body->getLinearVelocity()) : Vector3{};
}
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
// Asks for the pivot instead of the body's own transform, whose origin is the centre of mass, as
// WorldCenterOfMass uses it.
Vector3 Rigidbody::Position() const {
  PhysicsSystem* physics = Engine::World::CurrentService<PhysicsSystem>();
  return physics ? FromBt(physics->PivotOf(*this).getOrigin()) : transform().Position();
}
Quaternion Rigidbody::Rotation() const {
  PhysicsSystem* physics = Engine::World::CurrentService<PhysicsSystem>();
  return physics ? FromBt(physics->PivotOf(*this).getRotation()) : transform().Rotation();
}
Vector3 Rigidbody::WorldCenterOfMass() const {
  btRigidBody* body = BodyOf(*this);
  return body ? FromBt(body->getWorldTransform().getOrigin()) : transform().Position();
}

// With mass 2 and a force of 10, Force accelerates by 5 and Acceleration by 10, because the
// multiplication by mass cancels Bullet's division. Impulse adds 5 to the velocity at once and
// VelocityChange adds 10.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  btRigidBody* body = DynamicBody(*this);
  if (!body) return;
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: body->applyCentralForce(f); break;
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

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier, ForceMode mode) {
  Vector3 at = WorldCenterOfMass();
  float distance = Vector3::Distance(at, position);
  // Written as a negated comparison so that a NaN distance is turned away too. The radius test
  // keeps the division below from dividing by zero.
  if (!(distance <= radius) || radius <= 0) return;
  // The modifier lowers only the point the push comes from, which tilts the push upwards; the
  // falloff still uses the distance to the real position.
  Vector3 direction = (at - (position - Vector3::Up() * upwardsModifier)).Normalized();
  if (direction.SqrMagnitude() == 0) direction = Vector3::Up();  // at the very centre: straight up
  // Falls off linearly to nothing at the rim: force 100, radius 10 and distance 4 give 60.
  AddForce(direction * (force * (1 - distance / radius)), mode);
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* body = BodyOf(*this);
  return body && !isKinematic && !body->isActive();
}
void Rigidbody::Sleep() {
  btRigidBody* body = BodyOf(*this);
  if (!body || isKinematic) return;
  // Cleared before the state changes, so that a later wake-up does not resume the old motion.
  body->setLinearVelocity(btVector3(0, 0, 0));
  body->setAngularVelocity(btVector3(0, 0, 0));
  body->setActivationState(ISLAND_SLEEPING);
}
// The waking is DynamicBody's side effect, so the returned pointer is not needed; a kinematic body
// is left as it is.
void Rigidbody::WakeUp() { DynamicBody(*this); }

}  // namespace Platform
