#include "engine/Modules.h"
#include "engine/scene/World.h"

namespace Engine {

void RegisterUiTypes(Platform::TypeRegistry&) {}

void AddUiSystem(World&) {}

}  // namespace Engine
