/*
 * Cuts the physics world's static shapes into world-space triangles and appends them to the
 * caller's arrays. CollectStaticGeometry has the physics system hand over each shape with its
 * pose, and AddShape picks a way to cut it up by type. All of them end in Soup::Add, which drops
 * slivers and settles the winding. Boxes and round shapes are turned outwards from their centre,
 * while triangle meshes keep their own winding.
 */
#include "engine/physics/StaticGeometry.h"

#include <cmath>

#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {
constexpr int kRings = 6, kSegments = 12;  // how finely round shapes are cut into triangles

class Soup {
 public:
  Soup(std::vector<float>& v, std::vector<int>& t) : v_(v), t_(t) {}
  // Adds a world-space triangle; `inside` is a point the face must look away from.
  void Add(btVector3 a, btVector3 b, btVector3 c, const btVector3* inside) {
    btVector3 n = (b - a).cross(c - a);
    // Triangles with almost no area have no usable normal. They arise at the poles of a sphere,
    // where one side of each grid cell shrinks to a point.
    if (n.length2() < 1e-12f) return;
    // A normal pointing back at the inside point means the winding is reversed, and swapping two
    // corners turns it round.
    if (inside && n.dot((a + b + c) / 3 - *inside) < 0) std::swap(b, c);
    // Counted from what the array already holds, so appending to a filled array gives correct
    // indices. Corners are not shared between triangles.
    int base = int(v_.size() / 3);
    for (const btVector3* p : {&a, &b, &c}) v_.insert(v_.end(), {p->x(), p->y(), p->z()});
    t_.insert(t_.end(), {base, base + 1, base + 2});
  }

 private:
  std::vector<float>& v_;
  std::vector<int>& t_;
};

class MeshTriangles final : public btTriangleCallback {
 public:
  MeshTriangles(Soup& soup, const btTransform& pose) : soup_(soup), pose_(pose) {}
  void processTriangle(btVector3* tri, int, int) override {
    soup_.Add(pose_ * tri[0], pose_ * tri[1], pose_ * tri[2], nullptr);  // authored winding
  }

 private:
  Soup& soup_;
  btTransform pose_;
};

void AddBox(const btBoxShape& box, const btTransform& pose, Soup& soup) {
  btVector3 h = box.getHalfExtentsWithMargin();
  btVector3 corner[8];
  // The low three bits of i choose the sign on x, y and z: corner 5, binary 101, is (+x, -y, +z).
  for (int i = 0; i < 8; ++i)
    corner[i] = pose * btVector3(i & 1 ? h.x() : -h.x(), i & 2 ? h.y() : -h.y(), i & 4 ? h.z() : -h.z());
  // Each face lists its corners around the edge, so that 0-1-2 and 0-2-3 split it in two; the
  // direction does not matter, as Add corrects it.
  static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  btVector3 centre = pose.getOrigin();
  for (auto& f : faces) {
    soup.Add(corner[f[0]], corner[f[1]], corner[f[2]], &centre);
    soup.Add(corner[f[0]], corner[f[2]], corner[f[3]], &centre);
  }
}

// Spheres and capsules: a latitude-longitude grid of points on the surface.
void AddRound(const btConvexShape& shape, const btTransform& pose, Soup& soup) {
  // Ring 0 is the bottom pole and ring 6 the top. The supporting vertex is the farthest surface
  // point in a direction, so the same grid fits spheres and capsules.
  auto point = [&](int ring, int seg) {
    float lat = Platform::Mathf::PI * (float(ring) / kRings - 0.5f);
    float lon = 2 * Platform::Mathf::PI * float(seg) / kSegments;
    btVector3 dir(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
    return pose * shape.localGetSupportingVertex(dir);
  };
  btVector3 centre = pose.getOrigin();
  for (int r = 0; r < kRings; ++r)
    for (int s = 0; s < kSegments; ++s) {
      btVector3 a = point(r, s), b = point(r + 1, s), c = point(r + 1, s + 1), d = point(r, s + 1);
      soup.Add(a, b, c, &centre);
      soup.Add(a, c, d, &centre);
    }
}

// The box test must come before isConvex, because a box is convex too and would be cut as a round
// shape. A shape that fits no branch, such as an empty one, adds nothing.
void AddShape(const btCollisionShape& shape, const btTransform& pose, Soup& soup) {
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    AddBox(static_cast<const btBoxShape&>(shape), pose, soup);
  } else if (shape.getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
    MeshTriangles out(soup, pose);
    // Bullet visits only triangles that touch the given bounds, so these are made large enough to
    // take in the whole mesh.
    btVector3 big(1e30f, 1e30f, 1e30f);
    static_cast<const btConcaveShape&>(shape).processAllTriangles(&out, -big, big);
  } else if (shape.isConvex()) {
    AddRound(static_cast<const btConvexShape&>(shape), pose, soup);
  }
}
}  // namespace

void CollectStaticGeometry(World& world, std::vector<float>& vertices, std::vector<int>& triangles) {
  PhysicsSystem* physics = world.Service<PhysicsSystem>();
  if (!physics) return;
  Soup soup(vertices, triangles);
  physics->ForEachStaticShape(
      [&](const btCollisionShape& shape, const btTransform& pose) { AddShape(shape, pose, soup); });
}

}  // namespace Engine
