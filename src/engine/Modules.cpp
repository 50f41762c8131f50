#include "engine/Modules.h"

#include "engine/scene/World.h"

namespace Engine {

void RegisterEngineTypes(Platform::TypeRegistry& registry) {
  RegisterSceneTypes(registry);
  RegisterPhysicsTypes(registry);
  RegisterNavigationTypes(registry);
  RegisterAnimationTypes(registry);
  RegisterSoundTypes(registry);
  RegisterRenderTypes(registry);
  RegisterUiTypes(registry);
}

void AddEngineSystems(World& world) {
  AddInputSystem(world);
  AddPhysicsSystem(world);
  AddNavigationSystem(world);
  AddAnimationSystem(world);
  AddRenderSystem(world);
  AddUiSystem(world);  // draws over the 3D view, so after the renderer
  AddSoundSystem(world);
}

}  // namespace Engine
