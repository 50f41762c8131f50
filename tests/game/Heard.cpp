/*
 * Turns the sound system's JSON dump of the world into one Started per entry of its "sounds"
 * array, in the dump's order.
 */
#include "game/Heard.h"

#include <nlohmann/json.hpp>

#include "engine/sound/SoundSystem.h"

namespace GameTests {

std::vector<Started> SoundsStarted(TestKit::TestWorld& tw) {
  nlohmann::json dump;
  tw.world().Service<Engine::SoundSystem>()->Dump(tw.world(), dump);
  std::vector<Started> out;
  for (auto& s : dump["sounds"]) out.push_back({s["clip"], s["source"], s["kind"], s["volume"]});
  return out;
}

}  // namespace GameTests
