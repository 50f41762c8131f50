// What the game started to play since the last look: each sound's clip, source and kind,
// as the sound system reports it in dumps.
#pragma once

#include <string>
#include <vector>

#include "testkit/TestWorld.h"

namespace GameTests {

struct Started {
  std::string clip;    // content path, "sounds/thunder.wav"
  std::string source;  // path of the source's object
  std::string kind;    // "play" or "oneShot"
  float volume = 0;
};

std::vector<Started> SoundsStarted(TestKit::TestWorld& tw);

}  // namespace GameTests
