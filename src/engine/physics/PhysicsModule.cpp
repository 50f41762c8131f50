/*
 * Ties physics into the engine: it registers the collider, controller and rigid body types by
 * name, and gives a world the PhysicsSystem that its physics components then look up.
 */
#include "engine/Modules.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/World.h"

namespace Engine {

void RegisterPhysicsTypes(Platform::TypeRegistry& registry) {
  using namespace Platform;
  registry.Add<Collider>("Collider")
      .Add<BoxCollider>("BoxCollider")
      .Add<SphereCollider>("SphereCollider")
      .Add<CapsuleCollider>("CapsuleCollider")
      .Add<MeshCollider>("MeshCollider")
      .Add<CharacterController>("CharacterController")
      .Add<Rigidbody>("Rigidbody");
}

void AddPhysicsSystem(World& world) { world.AddSystem(std::make_unique<PhysicsSystem>(world)); }

}  // namespace Engine
