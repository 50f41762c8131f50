// The level's static collision geometry as one triangle soup, for baking navigation meshes.
#pragma once

#include <vector>

namespace Engine {

class World;

// Appends the world-space triangles of every enabled, non-trigger collider on an active
// object that is not part of a dynamic rigid body (kinematic bodies count as static):
// vertices as x, y, z triples, triangles as index triples into them, wound so that
// (v1 - v0) x (v2 - v0) points up (+Y) on floors.
void CollectStaticGeometry(World& world, std::vector<float>& vertices, std::vector<int>& triangles);

}  // namespace Engine
