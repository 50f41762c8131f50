// The one explicit list of the runtime's component kinds and systems. Each module adds its
// kinds and its system in its own <Module>Module.cpp.
#pragma once

#include <memory>

#include "platform/Scene.h"

namespace Engine {

class World;

void RegisterEngineTypes(Platform::TypeRegistry& registry);
// Creates the systems of every module, in frame-phase order, and adds them to the world.
void AddEngineSystems(World& world);

// Per module.
void RegisterSceneTypes(Platform::TypeRegistry&);
void RegisterPhysicsTypes(Platform::TypeRegistry&);
void RegisterNavigationTypes(Platform::TypeRegistry&);
void RegisterAnimationTypes(Platform::TypeRegistry&);
void RegisterSoundTypes(Platform::TypeRegistry&);
void RegisterRenderTypes(Platform::TypeRegistry&);
void RegisterUiTypes(Platform::TypeRegistry&);
void AddInputSystem(World&);
void AddPhysicsSystem(World&);
void AddNavigationSystem(World&);
void AddAnimationSystem(World&);
void AddRenderSystem(World&);
void AddUiSystem(World&);
void AddSoundSystem(World&);

}  // namespace Engine

// The game's own kinds, listed in src/game/GameTypes.cpp.
void RegisterGameTypes(Platform::TypeRegistry& registry);
