/*
 * Connects navigation to the engine: registers its two component types by name, and gives the
 * world a NavigationSystem that takes its triangles from CollectStaticGeometry.
 */
#include "engine/Modules.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/StaticGeometry.h"
#include "engine/scene/World.h"
#include "platform/Navigation.h"

namespace Engine {

void RegisterNavigationTypes(Platform::TypeRegistry& registry) {
  registry.Add<Platform::NavMeshSettings>("NavMeshSettings").Add<Platform::NavMeshAgent>("NavMeshAgent");
}

void AddNavigationSystem(World& world) { world.AddSystem(std::make_unique<NavigationSystem>(&CollectStaticGeometry)); }

}  // namespace Engine
