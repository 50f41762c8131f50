/*
 * Builds a ready world in a fixed order: kinds registered and checked, project read, systems
 * added, start hooks run. A registration fault or an unreadable project ends this with nullptr
 * before any system is added.
 */
#include "engine/Modules.h"

#include <mutex>

#include "engine/level/LevelLoader.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {

// A function's static is created on first use, so a hook can be added even while other statics are
// still being initialised.
std::vector<std::function<void()>>& StartHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

}  // namespace

void RegisterEngineTypes(Platform::TypeRegistry& registry) {
  RegisterSceneTypes(registry);
  RegisterPhysicsTypes(registry);
  RegisterNavigationTypes(registry);
  RegisterAnimationTypes(registry);
  RegisterSoundTypes(registry);
  RegisterRenderTypes(registry);
  RegisterUiTypes(registry);
}

void RegisterAllTypes() {
  static std::once_flag once;
  // Later calls do nothing, so several worlds can start in one process without registering kinds
  // twice.
  std::call_once(once, [] {
    RegisterEngineTypes(Platform::TypeRegistry::Global());
  });
}

std::unique_ptr<World> StartWorld(const WorldOptions& options, std::string& error) {
  RegisterAllTypes();
  if (!RegistrationSound(error)) return nullptr;
  auto world = std::make_unique<World>(options);
  auto loader = std::make_unique<LevelLoader>(*world);
  if (!loader->LoadProject(error)) return nullptr;
  AddEngineSystems(*world);
  world->AddSystem(std::move(loader));
  // Hooks run last, with all systems in place, and stay listed for the next world started.
  for (const auto& hook : StartHooks()) hook();
  return world;
}

bool RegistrationSound(std::string& error) {
  const auto& faults = Platform::TypeRegistry::Global().Faults();
  if (faults.empty()) return true;
  error = "the component kinds are registered wrongly:";
  for (const std::string& fault : faults) error += "\n  " + fault;
  return false;
}

void AddEngineSystems(World& world) {
  AddWindowSystem(world);  // drains the devices before the input state reads its events
  AddInputSystem(world);
  AddPhysicsSystem(world);
  AddNavigationSystem(world);
  AddAnimationSystem(world);
  AddRenderSystem(world);
  AddUiSystem(world);  // draws over the 3D view, so after the renderer
  AddSoundSystem(world);
}

}  // namespace Engine

void Platform::Application::OnStart(std::function<void()> hook) { Engine::StartHooks().push_back(std::move(hook)); }
