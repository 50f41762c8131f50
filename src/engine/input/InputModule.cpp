/*
 * Adds an InputSystem, built on the given world, to that world.
 */
#include "engine/Modules.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

namespace Engine {

void AddInputSystem(World& world) { world.AddSystem(std::make_unique<InputSystem>(world)); }

}  // namespace Engine
