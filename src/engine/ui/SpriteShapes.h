// The built-in sprites of the HUD, drawn from signed distance functions so that they stay
// smooth at any size: circle, ring, roundedRect, bar and the icons hand, pistol, bat,
// flashlight, inventory, pause, jump, crouch, sprint and eye. White on transparent; an
// image's colour tints them.
#pragma once

#include <string>
#include <vector>

#include "platform/UI.h"

namespace Engine {

const std::vector<std::string>& BuiltInShapeNames();
// Draws a shape into a size x size sprite; false if there is no shape of that name.
bool DrawShape(const std::string& name, int size, Platform::Sprite& out);

}  // namespace Engine
