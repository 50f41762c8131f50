// The running game: the current level's objects, the frame loop, time, timed sequences,
// delayed invocations and the engine systems. One world exists at a time; the platform's
// free functions (Time::, Instantiate, Levels::...) reach it through World::Current().
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/level/Project.h"
#include "engine/scene/EngineSystem.h"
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
  LevelLoader& Loader() { return *loader_; }
  InputState& Input() { return *input_; }
  TimeState& Time() { return time_; }

  // ---- systems
  template <class T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T* System() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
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
  int activeLevelIndex = -1;
  std::string activeLevelName;

  // Every enabled component on an active object whose kind is T or derives from T, kind by
  // kind in registry order, each kind in the order its components were enabled. Systems
  // read this instead of walking the whole scene every frame.
  template <class T>
  std::vector<T*> Enabled() const {
    std::vector<T*> out;
    for (const auto& list : EnabledByKind())
      if (!list.empty() && dynamic_cast<T*>(list.front()))
        for (Component* c : list) out.push_back(static_cast<T*>(c));
    return out;
  }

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
  void MoveSibling(Transform& child, int index);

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
  std::unique_ptr<LevelLoader> loader_;
  std::unique_ptr<InputState> input_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<Transform*> roots_;
  std::unique_ptr<Impl> impl_;
  bool quitRequested_ = false;
  static World* current_;
};

}  // namespace Engine
