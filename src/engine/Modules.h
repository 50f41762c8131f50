// The one explicit list of the runtime's component kinds and systems. Each module adds its
// kinds and its system in its own <Module>Module.cpp.
#pragma once

#include <memory>
#include <string>

#include "platform/Scene.h"

namespace Engine {

class World;

struct WorldOptions;

// Registers every engine kind once per process (the game registers its own).
void RegisterAllTypes();
// A world with every system, its project file read; nullptr with `error` on failure.
std::unique_ptr<World> StartWorld(const WorldOptions& options, std::string& error);
// False with every registration fault in `error` (see TypeRegistry).
bool RegistrationSound(std::string& error);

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
void AddWindowSystem(World&);
void AddInputSystem(World&);
void AddPhysicsSystem(World&);
void AddNavigationSystem(World&);
void AddAnimationSystem(World&);
void AddRenderSystem(World&);
void AddUiSystem(World&);
void AddSoundSystem(World&);

}  // namespace Engine
