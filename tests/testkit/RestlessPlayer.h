// A player who never settles, for runs of many minutes: holds a random set of the walking,
// sprinting, jumping and crouching keys for a random while (a third to three seconds),
// turns now and then, and taps to tear free whenever a demon holds them. Seeded, so every
// run plays the same.
#pragma once

#include <random>
#include <vector>

#include "platform/Input.h"
#include "testkit/TestWorld.h"

namespace TestKit {

class RestlessPlayer {
 public:
  explicit RestlessPlayer(TestWorld& tw, unsigned seed = 7) : tw_(tw), random_(seed) {}

  // Call once before each frame.
  void Frame(bool caught = false);

 private:
  TestWorld& tw_;
  std::mt19937 random_;
  std::vector<Platform::KeyCode> held_;
  int framesLeft_ = 0;
  bool tapping_ = false;
};

// The process's resident memory, in kilobytes.
long ResidentKilobytes();

}  // namespace TestKit
