/*
 * Runs a headless world on preferences of its own and steps it by hand. The constructor writes the
 * preferences file, selects it and registers the game's types before it starts the world. Keys go
 * in as input events, and frames advance through Step, which RunFor also uses. The world is
 * destroyed before the preferences folder, since members go in reverse order of declaration.
 */
#include "testkit/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "GameTypes.h"
#include "engine/Modules.h"
#include "engine/prefs/PreferenceStore.h"

namespace TestKit {

TestWorld::TestWorld(std::filesystem::path contentRoot, uint64_t seed, const std::string& storedPreferences)
    : prefs_(std::make_unique<TempDir>()) {
  // The temporary stream closes at the end of the statement, so the text is written out before the
  // world starts.
  std::ofstream(prefs_->path() / "prefs.json") << storedPreferences;
  Engine::UsePreferencesFile(prefs_->path() / "prefs.json");
  Engine::WorldOptions options;
  options.contentRoot = std::move(contentRoot);
  options.headless = true;
  options.seed = seed;
  std::string error;
  RegisterGameTypes();
  world_ = Engine::StartWorld(options, error);
  if (!world_) ADD_FAILURE() << "world did not start: " << error;
}

// Lets go of the preferences file before its folder goes, so nothing writes there later.
TestWorld::~TestWorld() { Engine::UsePreferencesFile({}); }

bool TestWorld::Load(const std::string& json) {
  lastError_.clear();
  bool ok = loader().LoadFromString(json, "test level", lastError_);
  return ok;
}

bool TestWorld::LoadFile(const std::string& nameOrPath) {
  lastError_.clear();
  return loader().LoadNow(nameOrPath, lastError_);
}

void TestWorld::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) world_->Frame(dt);
}

void TestWorld::RunFor(float seconds, float dt) {
  // A part of a frame counts as a whole one: 0.02 s at 1/60 is 1.2, so 2 frames. Taking off 1e-4
  // keeps a quotient rounded just above 60 from becoming 61.
  int frames = int(std::ceil(seconds / dt - 1e-4f));
  Step(frames, dt);
}

void TestWorld::Press(Platform::KeyCode key) { input().Push(Engine::InputEvent::Key(key, true)); }

void TestWorld::Release(Platform::KeyCode key) { input().Push(Engine::InputEvent::Key(key, false)); }

Platform::GameObject* TestWorld::Find(const std::string& nameOrPath) const {
  Platform::GameObject* found = nullptr;
  world_->ForEachObject([&](Platform::GameObject& o) {
    if (!found && (o.Name() == nameOrPath || o.Path() == nameOrPath)) found = &o;
    return !found;
  });
  return found;
}

TempDir::TempDir() {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() / ("gravemoor-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace TestKit
