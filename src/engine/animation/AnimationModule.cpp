#include "engine/Modules.h"
#include "engine/scene/World.h"

namespace Engine {

void RegisterAnimationTypes(Platform::TypeRegistry&) {}

void AddAnimationSystem(World&) {}

}  // namespace Engine
