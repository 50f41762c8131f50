/*
 * Registers the scene's built-in kinds; World::CreateObject needs Transform to be among them.
 */
#include "engine/Modules.h"
#include "platform/Camera.h"

namespace Engine {

void RegisterSceneTypes(Platform::TypeRegistry& registry) {
  registry.Add<Platform::Transform>("Transform").Add<Platform::Camera>("Camera");
}


}  // namespace Engine
