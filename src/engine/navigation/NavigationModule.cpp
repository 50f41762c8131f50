#include "engine/Modules.h"
#include "engine/scene/World.h"

namespace Engine {

void RegisterNavigationTypes(Platform::TypeRegistry&) {}

void AddNavigationSystem(World&) {}

}  // namespace Engine
