#include "engine/Modules.h"
#include "engine/scene/World.h"

namespace Engine {

void RegisterPhysicsTypes(Platform::TypeRegistry&) {}

void AddPhysicsSystem(World&) {}

}  // namespace Engine
