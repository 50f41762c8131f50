// The slice (fixtures/slice.json) as a stage for demons and lamps, stepped at 1/64 s: a
// frame length exact in binary, so the game clock and every half-second rate limit land
// on whole frames and timing tests never hinge on rounding.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Snapshot.h"
#include "game/SliceWorld.h"

namespace GameTests {

struct Heard {
  float clock;
  std::string clip;
  std::string source;  // the object path of the source
  std::string kind;    // "play" or "oneShot"
};

// How many of the sounds heard have `stem` in their clip's path; their clocks go to `at`.
int CountHeard(const std::vector<Heard>& heard, const std::string& stem, std::vector<float>* at = nullptr);

class Arena : public TestKit::TestWorld {
 public:
  static constexpr float Frame = 1.0f / 64;

  // Loads the slice after `patch`; runs no frame.
  explicit Arena(const Patch& patch);

  void Tick(int frames = 1) { Step(frames, Frame); }
  void Run(float seconds) { Tick(int(seconds / Frame + 0.5f)); }
  // Runs and lists every sound that started since the last Listen (or the level's start).
  std::vector<Heard> Listen(float seconds);

 private:
  Engine::Snapshot snapshot_;
};

// A template instance of the game's demon for a level's object list; `overrides` by component kind.
nlohmann::json DemonAt(const std::string& id, Platform::Vector3 at, nlohmann::json overrides = nlohmann::json::object());

}  // namespace GameTests
