// Walking the player through the house as a player does: steering the view and holding W.
#pragma once

#include <string>

#include "platform/Input.h"
#include "testkit/TestWorld.h"

namespace GameTests {

// Walks toward a point of the floor plan; false, with a test failure saying where the player
// stopped, when it is not reached. W is let go early: the "Vertical" axis takes a third of a
// second to fall back to 0, and the motor keeps full speed while it does (4 m/s for 1/3 s).
bool WalkTo(TestKit::TestWorld& tw, float x, float z, int maxFrames = 600);

// Presses a key for one frame and lets it go for one.
void Tap(TestKit::TestWorld& tw, Platform::KeyCode key);

// The line of the HUD's prompt and warning panel, "" while the panel is hidden.
std::string Prompt();

}  // namespace GameTests
