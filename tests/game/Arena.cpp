/*
 * Loads the slice fixture level for game tests and records the sounds it makes. The constructor
 * lets the caller patch the level's JSON before loading; Listen then ticks the world and collects
 * sounds from a snapshot after each tick, and CountHeard filters that list by part of a clip name.
 * DemonAt builds an object entry from the demon template.
 */
#include "game/Arena.h"

#include <gtest/gtest.h>

#include <fstream>

namespace GameTests {

Arena::Arena(const Patch& patch) {
  std::ifstream file(std::string(GRAVEMOOR_FIXTURES) + "/slice.json");
  nlohmann::json level = nlohmann::json::parse(file);
  patch(level);
  // A constructor cannot use the ASSERT macros, so a failed load is recorded and construction goes
  // on.
  if (!Load(level.dump())) ADD_FAILURE() << LastError();
}

int CountHeard(const std::vector<Heard>& heard, const std::string& stem, std::vector<float>* at) {
  int n = 0;
  for (const Heard& h : heard)
    if (h.clip.find(stem) != std::string::npos) {
      ++n;
      // Times are appended, so a list passed in twice keeps the earlier ones.
      if (at) at->push_back(h.clock);
    }
  return n;
}

std::vector<Heard> Arena::Listen(float seconds) {
  std::vector<Heard> heard;
  // Adding a half rounds to the nearest frame count; plain truncation could lose a frame when the
  // division lands just below a whole number.
  for (int i = int(seconds / Frame + 0.5f); i > 0; --i) {
    Tick();
    const nlohmann::json taken = snapshot_.Take(world());
    for (auto& s : taken["sounds"])
      heard.push_back({Platform::Time::Clock(), s["clip"], s["source"], s["kind"]});
  }
  return heard;
}

nlohmann::json DemonAt(const std::string& id, Platform::Vector3 at, nlohmann::json overrides) {
  return {{"template", "prefabs/demon.json"}, {"id", id}, {"name", id},
          {"position", {at.x, at.y, at.z}}, {"overrides", std::move(overrides)}};
}

}  // namespace GameTests
