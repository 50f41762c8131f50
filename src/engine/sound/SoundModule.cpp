#include "engine/Modules.h"
#include "engine/scene/World.h"

namespace Engine {

void RegisterSoundTypes(Platform::TypeRegistry&) {}

void AddSoundSystem(World&) {}

}  // namespace Engine
