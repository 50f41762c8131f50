// CharacterController: Move, and the hits it reports to the object's behaviours.
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/World.h"

using namespace Platform;
using Engine::FromBt;
using Engine::PhysicsSystem;
using Engine::ToBt;

namespace Platform {

// Without a physics system, or while the controller is not active and enabled, nothing moves and
// flags_ and velocity_ keep their last values.
CollisionFlags CharacterController::Move(Vector3 motion) {
  PhysicsSystem* physics = Engine::World::CurrentService<PhysicsSystem>();
  if (!physics || !IsActiveAndEnabled()) return CollisionFlags::None;
  Vector3 before = transform().Position();
  std::vector<ControllerColliderHit> hits;
  flags_ = physics->Move(*this, motion, hits);
  float dt = Time::DeltaTime();
  // The speed comes from the distance really covered, so a wall lowers it: 0.1 units in 0.02
  // seconds give 5, however long the motion asked for was.
  velocity_ = dt > 0 ? (transform().Position() - before) / dt : Vector3{};
  Handle<CharacterController> self(this);
  for (const ControllerColliderHit& hit : hits) {
    if (!self) break;
    physics->Notify(*this, [&](Behaviour& b) { b.OnControllerColliderHit(hit); });
  }
  return flags_;
}

}  // namespace Platform
