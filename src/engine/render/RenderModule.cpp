#include "engine/Modules.h"
#include "engine/scene/World.h"

namespace Engine {

void RegisterRenderTypes(Platform::TypeRegistry&) {}

void AddRenderSystem(World&) {}

}  // namespace Engine
