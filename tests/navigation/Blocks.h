// Static level geometry for navigation tests and benchmarks: boxes, given once, handed
// over either as the triangles the bake reads or as the level a player would load.
#pragma once

#include <nlohmann/json.hpp>

#include <vector>

#include "platform/Math.h"

namespace NavigationTests {

struct TriangleSoup {
  std::vector<float> vertices;
  std::vector<int> triangles;
};

struct Blocks {
  struct Box {
    Platform::Vector3 center, size;
  };
  std::vector<Box> boxes;

  Blocks& Add(Platform::Vector3 center, Platform::Vector3 size) {
    boxes.push_back({center, size});
    return *this;
  }

  // A floor slab of the given extent whose top face is at `top`.
  Blocks& Floor(float minX, float maxX, float minZ, float maxZ, float top = 0) {
    return Add({(minX + maxX) / 2, top - 0.5f, (minZ + maxZ) / 2}, {maxX - minX, 1, maxZ - minZ});
  }

  // A wall 3 m high and 0.3 m thick from (x0, z0) to (x1, z1), along X or along Z.
  Blocks& Wall(float x0, float z0, float x1, float z1) {
    const bool alongX = z0 == z1;
    const float length = alongX ? x1 - x0 : z1 - z0;
    return Add({(x0 + x1) / 2, 1.5f, (z0 + z1) / 2}, alongX ? Platform::Vector3{length, 3, 0.3f}
                                                            : Platform::Vector3{0.3f, 3, length});
  }

  // The measured level: a 60 x 60 m floor, outer walls, and inner walls along x and z = +-10
  // that cut it into 3 x 3 rooms, each wall segment with a 2 m doorway in its middle.
  Blocks& Rooms() {
    Floor(-30, 30, -30, 30);
    Wall(-30, -30, 30, -30).Wall(-30, 30, 30, 30).Wall(-30, -30, -30, 30).Wall(30, -30, 30, 30);
    for (float line : {-10.0f, 10.0f})
      for (float start : {-30.0f, -10.0f, 10.0f}) {
        const float door = start + 10;
        Wall(start, line, door - 1, line).Wall(door + 1, line, start + 20, line);
        Wall(line, start, line, door - 1).Wall(line, door + 1, line, start + 20);
      }
    return *this;
  }

  // The boxes as triangles, outer faces wound so that floors face up.
  TriangleSoup Soup() const {
    using Platform::Vector3;
    TriangleSoup soup;
    for (const Box& box : boxes) {
      const Vector3 h = box.size * 0.5f;
      for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
          Vector3 normal, u, v;
          normal[axis] = side;
          u[(axis + 1) % 3] = h[(axis + 1) % 3];
          v[(axis + 2) % 3] = h[(axis + 2) % 3];
          const Vector3 middle = box.center + Vector3::Scale(normal, h);
          Quad(soup, {middle - u - v, middle + u - v, middle + u + v, middle - u + v}, normal);
        }
    }
    return soup;
  }

  // The boxes as level objects with static box colliders.
  nlohmann::json Objects() const {
    nlohmann::json objects = nlohmann::json::array();
    for (const Box& b : boxes)
      objects.push_back({{"name", "block"},
                         {"position", {b.center.x, b.center.y, b.center.z}},
                         {"components", {{{"kind", "BoxCollider"}, {"fields", {{"size", {b.size.x, b.size.y, b.size.z}}}}}}}});
    return objects;
  }

 private:
  static void Quad(TriangleSoup& soup, const std::vector<Platform::Vector3>& corners, Platform::Vector3 normal) {
    using Platform::Vector3;
    const int first = int(soup.vertices.size() / 3);
    for (Vector3 p : corners) soup.vertices.insert(soup.vertices.end(), {p.x, p.y, p.z});
    const Vector3 a = corners[0], b = corners[1], c = corners[2];
    const bool facesOut = Vector3::Dot(Vector3::Cross(b - a, c - a), normal) > 0;
    for (int i : facesOut ? std::vector<int>{0, 1, 2, 0, 2, 3} : std::vector<int>{0, 2, 1, 0, 3, 2})
      soup.triangles.push_back(first + i);
  }
};

}  // namespace NavigationTests
