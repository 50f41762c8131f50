// Colliders the game moves (door leaves and drawers played by animations, kinematic bodies,
// demons and the player themselves) stand where they were at load only for a while: baked into the mesh, a closed door would
// shut its doorway for good. Their triangles are left out of the bake.
#pragma once

#include <vector>

namespace Engine {

// Removes from the soup every triangle that lies within the bounds of a moving collider.
void DropMovingGeometry(std::vector<float>& vertices, std::vector<int>& triangles);

}  // namespace Engine
