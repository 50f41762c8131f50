// Turns a triangle soup into the data of a Detour navigation mesh with Recast.
#pragma once

#include <string>
#include <vector>

#include "platform/Navigation.h"

namespace Engine {

// Raise whenever the bake changes, so meshes cached by an older game are baked again.
constexpr int NavMeshBakeVersion = 2;

struct BakedNavMesh {
  std::vector<unsigned char> data;  // one Detour tile; empty when nothing is walkable
  int polygons = 0;
};

// Bakes world-space triangles (x, y, z triples and index triples, floors wound so that
// (v1 - v0) x (v2 - v0) points up) for agents of the given measurements. Returns false
// with `error` set when the settings or the geometry cannot be baked; a level with no
// walkable ground is not an error and gives an empty mesh.
bool BakeNavMesh(const std::vector<float>& vertices, const std::vector<int>& triangles,
                 const Platform::NavMeshSettings& settings, BakedNavMesh& out, std::string& error);

// Why these settings cannot be baked, or "" when they can.
std::string CheckNavMeshSettings(const Platform::NavMeshSettings& settings);

}  // namespace Engine
