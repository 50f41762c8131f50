// The running game: the current level's objects, the frame loop, time, timed sequences,
// delayed invocations and the engine systems. One world exists at a time; the platform's
// free functions (Time::, Instantiate, Levels::...) reach it through World::Current().
//
// Services (each engine system, the level loader among them, and the input state that the
// input system keeps) are reached one way only: world.Service<PhysicsSystem>(), a typed
// slot filled when the system is added (null while it is not), or
// Engine::World::CurrentService<T>() from code that may run without a world.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/content/Project.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/FrameProfile.h"
#include "platform/Scene.h"

namespace Engine {

using Platform::Behaviour;
using Platform::Component;
using Platform::Coroutine;
using Platform::GameObject;
using Platform::Object;
using Platform::SequenceState;
using Platform::Transform;

class AssetStore;
class LevelLoader;
class InputState;
class InputSystem;
class WindowSystem;
class PhysicsSystem;
class NavigationSystem;
class AnimationSystem;
class RenderSystem;
class UiSystem;
class SoundSystem;
class LevelScope;

struct WorldOptions {
  std::filesystem::path contentRoot;
  bool headless = true;
  uint64_t seed = 0;
};

struct TimeState {
  double clock = 0;          // scaled game clock
  double unscaledClock = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  int64_t frameCount = 0;
  double fixedClock = 0;     // scaled time simulated by fixed steps so far
  bool inFixedStep = false;
};

class World {
 public:
  explicit World(WorldOptions options);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull();

  const WorldOptions& Options() const { return options_; }
  Project& GetProject() { return project_; }
  AssetStore& Assets() { return *assets_; }
  TimeState& Time() { return time_; }
  // Where frame time goes, part by part, while switched on.
  FrameProfile& Profile() { return profile_; }
  // The running level's shared objects and event queue; a fresh one with each level.
  LevelScope& Level() { return *level_; }

  // ---- services
  using ServiceSlots = std::tuple<LevelLoader*, InputState*, InputSystem*, WindowSystem*, PhysicsSystem*,
                                  NavigationSystem*, AnimationSystem*, RenderSystem*, UiSystem*, SoundSystem*>;
  template <class T>
  static constexpr bool IsService = []<class... S>(std::tuple<S...>*) {
    return (std::is_same_v<T*, S> || ...);
  }(static_cast<ServiceSlots*>(nullptr));

  // The engine system of kind T, or a service one keeps, null until it is added.
  template <class T>
  T* Service() const {
    static_assert(IsService<T>, "not a service of the world: add its slot to ServiceSlots");
    return std::get<T*>(services_);
  }
  // The current world's service, null without a world.
  template <class T>
  static T* CurrentService() {
    return current_ ? current_->Service<T>() : nullptr;
  }

  // Adds a system to every phase of the frame, after those already there.
  template <class T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    if constexpr (IsService<T>) std::get<T*>(services_) = &ref;
    systems_.push_back(std::move(system));
    return ref;
  }
  // Fills the slot of a service that an added system keeps (the input system's state).
  template <class T>
  void Provide(T& service) {
    static_assert(IsService<T>, "not a service of the world: add its slot to ServiceSlots");
    std::get<T*>(services_) = &service;
  }
  const std::vector<std::unique_ptr<EngineSystem>>& Systems() const { return systems_; }

  // ---- the frame loop
  // Runs one frame that lasted dt unscaled seconds.
  void Frame(float dt);
  bool QuitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  // ---- objects
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // The transforms of the level's root objects, in hierarchy order.
  const std::vector<Transform*>& RootTransforms() const { return roots_; }
  // Visits every object depth first in hierarchy order; return false from visit to skip children.
  void ForEachObject(const std::function<bool(GameObject&)>& visit) const;
  void Destroy(Object& object, float delay);

  // Objects created between BeginBuild and EndBuild (a level or a template copy) get their
  // Awake and OnEnable only at EndBuild, all Awakes first, so references set by the builder
  // are in place and every creation step runs before any start step.
  void BeginBuild();
  void EndBuild();

  // Tears the current level down (OnDisable and OnDestroy of everything), keeping the world.
  void ClearLevel();
  // The level now running: its build index (-1 outside the project) and name; the loader
  // sets them when a level becomes current, ClearLevel resets them.
  int ActiveLevelIndex() const { return activeLevelIndex_; }
  const std::string& ActiveLevelName() const { return activeLevelName_; }
  void SetActiveLevel(int index, std::string name) {
    activeLevelIndex_ = index;
    activeLevelName_ = std::move(name);
  }

  // Every enabled component on an active object whose kind is T or derives from T, kind by
  // kind in registry order, each kind in the order its components were enabled. Systems
  // read this instead of walking the whole scene every frame.
  template <class T>
  std::vector<T*> Enabled() const {
    // Whether each kind is a T, found once by a cast of its first component seen (kinds
    // belong to the process, not to a world); 0 until known, then 1 or -1.
    thread_local std::vector<signed char> isT;
    const auto& lists = EnabledByKind();
    if (isT.size() < lists.size()) isT.resize(lists.size(), 0);
    std::vector<T*> out;
    for (size_t kind = 0; kind < lists.size(); ++kind) {
      const std::vector<Component*>& list = lists[kind];
      if (list.empty()) continue;
      if (!isT[kind]) isT[kind] = dynamic_cast<T*>(list.front()) ? 1 : -1;
      if (isT[kind] > 0)
        for (Component* c : list) out.push_back(static_cast<T*>(c));
    }
    return out;
  }

  // Grows whenever components are added, enabled, disabled or removed, or objects are
  // reparented, activated or removed: what systems derive from the scene's shape (not from
  // transforms or fields) holds while it stays the same.
  uint64_t StructureVersion() const { return structureVersion_; }

  // ---- timed sequences and invocations (used by Behaviour)
  void StartSequence(Behaviour& owner, Coroutine sequence);
  void StopSequences(const Behaviour& owner);
  void Sleep(SequenceState& state, std::coroutine_handle<> leaf, float seconds);
  void Invoke(Behaviour& owner, std::string method, float delay, float rate);
  void CancelInvoke(const Behaviour& owner, std::string_view method);  // "" cancels all
  bool IsInvoking(const Behaviour& owner, std::string_view method) const;

  // ---- lifecycle hooks called by GameObject and Behaviour
  void ActiveChanged(GameObject& object);
  void EnabledChanged(Behaviour& behaviour);
  void ComponentAdded(Component& component);
  void Reparent(Transform& child, Transform* parent);
  // Enabled components, one list per registered kind (see Enabled<T>).
  const std::vector<std::vector<Component*>>& EnabledByKind() const;

 private:
  struct Impl;
  void RefreshEnabled(Component& component);
  void RunStarts();
  void RunFixedSteps();
  void RunSequences();
  void RunInvocations();
  void RunDestroys();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void TearDown(Component& component);

  WorldOptions options_;
  Project project_;
  TimeState time_;
  std::unique_ptr<AssetStore> assets_;
  std::unique_ptr<LevelScope> level_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  ServiceSlots services_{};
  FrameProfile profile_;
  std::vector<Transform*> roots_;
  std::unique_ptr<Impl> impl_;
  bool quitRequested_ = false;
  uint64_t structureVersion_ = 0;
  int activeLevelIndex_ = -1;
  std::string activeLevelName_;
  static World* current_;
};

}  // namespace Engine
