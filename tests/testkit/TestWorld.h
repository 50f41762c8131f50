// A running world for tests: every system, a level from a JSON string or a file, injected
// input, and frames stepped by hand at a fixed time step. Each one starts with empty
// preferences in a file of its own, never the player's.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/InputState.h"
#include "engine/level/LevelLoader.h"
#include "engine/scene/World.h"
#include "platform/Scene.h"

namespace TestKit {

class TempDir;

class TestWorld {
 public:
  // A world over a content folder (the game's own content by default), started with the
  // preference file `storedPreferences` (JSON text) as a player's earlier runs left it.
  explicit TestWorld(std::filesystem::path contentRoot = GRAVEMOOR_CONTENT, uint64_t seed = 12345,
                     const std::string& storedPreferences = "{}");
  ~TestWorld();

  Engine::World& world() { return *world_; }
  Engine::InputState& input() { return *world_->Service<Engine::InputState>(); }
  Engine::LevelLoader& loader() { return *world_->Service<Engine::LevelLoader>(); }

  // Loads a level from JSON text (or a level name/path); fails the test with the error.
  bool Load(const std::string& json);
  bool LoadFile(const std::string& nameOrPath);
  // The loader's message for the last failed load.
  const std::string& LastError() const { return lastError_; }

  // Runs frames of dt seconds each.
  void Step(int frames = 1, float dt = 1.0f / 60);
  // Runs whole frames until `seconds` of unscaled time have passed.
  void RunFor(float seconds, float dt = 1.0f / 60);

  void Press(Platform::KeyCode key);
  void Release(Platform::KeyCode key);

  // The first object with this name or path, nullptr if none (also inactive ones).
  Platform::GameObject* Find(const std::string& nameOrPath) const;

 private:
  std::unique_ptr<TempDir> prefs_;
  std::unique_ptr<Engine::World> world_;
  std::string lastError_;
};

// A folder under the system's temporary directory, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace TestKit
