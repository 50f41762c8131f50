#include "engine/Modules.h"
#include "engine/scene/World.h"

namespace Engine {

void AddInputSystem(World&) {}

}  // namespace Engine
