// Clicks on the widgets of a level's screens the way a player does: the mouse moves over
// the widget, the left button goes down for a frame and comes up.
#pragma once

#include <string>

#include "platform/UI.h"
#include "testkit/TestWorld.h"

namespace GameTests {

// The screen point at a fraction of a widget's rectangle ({0.5, 0.5} is its centre).
Platform::Vector2 PointOn(const Platform::GameObject& widget, Platform::Vector2 fraction = {0.5f, 0.5f});

// Clicks a widget (found by name or path), at a fraction of its rectangle; fails the test
// when there is no such object.
void Click(TestKit::TestWorld& tw, const std::string& widget, Platform::Vector2 fraction = {0.5f, 0.5f});

// The main menu on the game's first start asks for the brightness over everything: Done
// keeps it as it is. Nothing happens when the screen is not up.
void PastTheBrightness(TestKit::TestWorld& tw);

// The first object with this name under `root`, also inactive ones; nullptr if none.
Platform::GameObject* FindUnder(const Platform::GameObject& root, const std::string& name);

}  // namespace GameTests
