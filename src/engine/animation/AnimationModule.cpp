/*
 * Registers the two animation component kinds and adds the system that poses them, built on the
 * world's asset store.
 */
#include "engine/Modules.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/scene/World.h"

namespace Engine {

void RegisterAnimationTypes(Platform::TypeRegistry& registry) {
  registry.Add<Platform::Animation>("Animation").Add<Platform::Animator>("Animator");
}

void AddAnimationSystem(World& world) { world.AddSystem(std::make_unique<AnimationSystem>(world.Assets())); }

}  // namespace Engine
