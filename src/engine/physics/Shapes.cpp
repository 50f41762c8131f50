/*
 * Turns a collider's fields into a Bullet collision shape and decides sphere overlaps by direct
 * arithmetic. InputsOf gathers the fields and scale a shape depends on; BuildShape stores that
 * record in its result and works from it, reading the collider again only for mesh data and
 * messages. Bad field values are logged and replaced, so a shape comes out in every case.
 * QuickOverlap stands apart from building: it takes two finished shapes with their transforms and
 * may decline to answer.
 */
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"

using namespace Platform;

namespace Engine {

namespace {
constexpr float kSmallest = 1e-3f;

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// A negative value keeps its magnitude and zero becomes kSmallest: -0.5 gives 0.5, 0 gives 0.001.
// Callers apply the scale afterwards.
float Positive(float v, const Collider& c, const char* field) {
  if (v > 0) return v;
  Log::Warning(c.Type().name, " on ", c.gameObject().Path(), ": ", field, " must be above 0 (is ", v, ")");
  return std::max(std::fabs(v), kSmallest);
}

btVector3 ToBtVec(Vector3 v) { return {v.x, v.y, v.z}; }

std::unique_ptr<btCollisionShape> Capsule(int direction, float radius, float height) {
  // The height field spans the whole capsule, caps included, while Bullet wants only the distance
  // between the cap centres. Height 2 with radius 0.5 gives 1; height 0.5 with radius 0.5 stops at
  // 0, which is a sphere.
  float cylinder = std::max(0.0f, height - 2 * radius);
  if (direction == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
  if (direction == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
  return std::make_unique<btCapsuleShape>(radius, cylinder);
}

// Needs out.inputs filled in first, since the scale comes from there. It is baked into the
// vertices, so the shape itself carries no scaling.
void BuildMesh(const MeshCollider& m, BuiltShape& out) {
  Vector3 s = out.inputs.scale;
  for (Vector3 v : m.vertices) out.vertices.push_back(ToBtVec(Vector3::Scale(v, s)));
  int n = int(m.vertices.size());
  if (m.triangles.size() % 3)
    Log::Error("MeshCollider on ", m.gameObject().Path(), ": triangles holds ", m.triangles.size(),
               " indices, not a multiple of 3; the last ", m.triangles.size() % 3, " are ignored");
  // Adding to t, rather than subtracting from the unsigned size, keeps an empty list from wrapping
  // round. With 7 indices the loop runs at 0 and 3, and the seventh is dropped.
  for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
    int a = m.triangles[t], b = m.triangles[t + 1], c = m.triangles[t + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
      Log::Error("MeshCollider on ", m.gameObject().Path(), ": triangle ", t / 3, " names a vertex outside 0..",
                 n - 1, "; it is left out");
      continue;
    }
    out.indices.insert(out.indices.end(), {a, b, c});
  }
  if (out.indices.empty()) {
    Log::Error("MeshCollider on ", m.gameObject().Path(), ": no usable triangles; it collides with nothing");
    out.shape = std::make_unique<btEmptyShape>();
    return;
  }
  if (m.isTrigger) {
    // Bullet's triangle meshes are surfaces: a trigger made of one would miss whatever rests
    // wholly inside it. As a trigger the mesh stands for the solid hull of its triangles.
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounding box update, so it must be recalculated once after the
    // loop. Vertices that no kept triangle uses stay out of the hull.
    for (int i : out.indices) hull->addPoint(out.vertices[size_t(i)], false);
    hull->recalcLocalAabb();
    hull->setMargin(0.01f);
    out.shape = std::move(hull);
    return;
  }
  // Bullet keeps pointers into the index and vertex arrays instead of copying them, so both must
  // stay alive and unresized as long as the shape does.
  out.mesh = std::make_unique<btTriangleIndexVertexArray>(int(out.indices.size() / 3), out.indices.data(),
                                                          int(3 * sizeof(int)), int(out.vertices.size()),
                                                          &out.vertices[0][0], int(sizeof(btVector3)));
  out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
}
}  // namespace

// Whatever matches none of the four casts counts as a controller, and InputsOf then casts it to
// one unchecked. A new collider type therefore needs its own test here.
ShapeKind KindOf(const Collider& collider) {
  if (dynamic_cast<const BoxCollider*>(&collider)) return ShapeKind::Box;
  if (dynamic_cast<const SphereCollider*>(&collider)) return ShapeKind::Sphere;
  if (dynamic_cast<const CapsuleCollider*>(&collider)) return ShapeKind::Capsule;
  if (dynamic_cast<const MeshCollider*>(&collider)) return ShapeKind::Mesh;
  return ShapeKind::Controller;
}

ShapeInputs InputsOf(const Collider& collider, ShapeKind kind, Vector3 lossyScale) {
  ShapeInputs s;
  s.kind = int(kind);
  s.scale = Abs(lossyScale);
  switch (kind) {
    case ShapeKind::Box: {
      auto& b = static_cast<const BoxCollider&>(collider);
      s.center = b.center, s.size = b.size;
      break;
    }
    case ShapeKind::Sphere: {
      auto& sp = static_cast<const SphereCollider&>(collider);
      s.center = sp.center, s.radius = sp.radius;
      break;
    }
    case ShapeKind::Capsule: {
      auto& c = static_cast<const CapsuleCollider&>(collider);
      s.center = c.center, s.radius = c.radius, s.height = c.height, s.direction = c.direction;
      break;
    }
    case ShapeKind::Mesh: {
      auto& m = static_cast<const MeshCollider&>(collider);
      // Only the counts go into the record; BuildMesh reads the vertices and triangles from the
      // collider itself.
      s.vertexCount = m.vertices.size(), s.indexCount = m.triangles.size();
      break;
    }
    case ShapeKind::Controller: {
      // The controller stays upright and unscaled whatever its transform does.
      auto& cc = static_cast<const CharacterController&>(collider);
      s.center = cc.center, s.radius = cc.radius, s.height = cc.height, s.scale = Vector3::One();
      break;
    }
  }
  return s;
}

BuiltShape BuildShape(const Collider& collider, ShapeKind kind) {
  BuiltShape out;
  out.inputs = InputsOf(collider, kind, collider.transform().LossyScale());
  const ShapeInputs& s = out.inputs;
  Vector3 k = s.scale;
  out.offset.setOrigin(ToBtVec(Vector3::Scale(s.center, k)));
  switch (kind) {
    case ShapeKind::Box: {
      // Bullet takes half extents: size (2, 1, 1) at scale (1, 3, 1) gives (1, 1.5, 0.5). The
      // lower limit is applied after scaling, so an axis scaled to 0 still has some thickness.
      Vector3 half = Vector3::Scale(Abs(s.size), k) * 0.5f;
      if (s.size.x <= 0 || s.size.y <= 0 || s.size.z <= 0)
        Log::Warning("BoxCollider on ", collider.gameObject().Path(), ": size must be above 0 on every axis");
      out.shape = std::make_unique<btBoxShape>(btVector3(std::max(half.x, kSmallest), std::max(half.y, kSmallest),
                                                         std::max(half.z, kSmallest)));
      break;
    }
    case ShapeKind::Sphere:
      // A sphere cannot stretch unevenly, so the largest axis wins: radius 0.5 at scale (1, 3, 2)
      // becomes 1.5.
      out.shape = std::make_unique<btSphereShape>(Positive(s.radius, collider, "radius") * std::max({k.x, k.y, k.z}));
      break;
    case ShapeKind::Capsule: {
      int d = s.direction;
      if (d < 0 || d > 2) {
        Log::Warning("CapsuleCollider on ", collider.gameObject().Path(), ": direction must be 0, 1 or 2 (is ", d,
                     "); using 1 (Y)");
        d = 1;
      }
      // The two axes across the capsule set its radius and its own axis sets the height, so d must
      // already be within 0..2. For direction 1 and scale (2, 3, 1), radius 0.5 becomes 1 and
      // height 2 becomes 6.
      float across = std::max(k[(d + 1) % 3], k[(d + 2) % 3]);
      float radius = Positive(s.radius, collider, "radius") * across;
      out.shape = Capsule(d, radius, Positive(s.height, collider, "height") * k[d]);
      break;
    }
    case ShapeKind::Mesh:
      BuildMesh(static_cast<const MeshCollider&>(collider), out);
      break;
    case ShapeKind::Controller: {
      float radius = Positive(s.radius, collider, "radius");
      out.shape = Capsule(1, radius, Positive(s.height, collider, "height"));
      break;
    }
  }
  return out;
}

namespace {
// The squared distance from `p` to the segment from `a` to `b`.
float SegmentDistance2(const btVector3& p, const btVector3& a, const btVector3& b) {
  btVector3 ab = b - a;
  float length2 = ab.length2();
  // The length check avoids 0/0 for a capsule with no cylinder, and the clamp stops at the
  // segment's ends. From (0,0,0) to (0,2,0) with p at (3,6,0), t is 12/4, clamped to 1, and the
  // result is 9 + 16 = 25.
  float t = length2 > 0 ? std::clamp((p - a).dot(ab) / length2, 0.0f, 1.0f) : 0.0f;
  return (a + ab * t - p).length2();
}

std::optional<bool> SphereAgainst(const btSphereShape& sphere, const btVector3& centre, const btCollisionShape& other,
                                  const btTransform& t) {
  float r = sphere.getRadius();
  switch (other.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
      float reach = r + static_cast<const btSphereShape&>(other).getRadius();
      return (t.getOrigin() - centre).length2() <= reach * reach;
    }
    case BOX_SHAPE_PROXYTYPE: {
      // In the box's own axes the nearest point is a plain clamp. A centre inside the box clamps
      // to itself, so the distance is 0 and it overlaps.
      btVector3 local = t.invXform(centre);
      btVector3 half = static_cast<const btBoxShape&>(other).getHalfExtentsWithMargin();
      btVector3 nearest(std::clamp(local.x(), -half.x(), half.x()), std::clamp(local.y(), -half.y(), half.y()),
                        std::clamp(local.z(), -half.z(), half.z()));
      return (nearest - local).length2() <= r * r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto& capsule = static_cast<const btCapsuleShape&>(other);
      btVector3 axis(0, 0, 0);
      // X, Y and Z capsules share one shape type, so the axis has to be asked for. The half height
      // leaves out the caps, which is why the radius is added to the reach.
      axis[capsule.getUpAxis()] = capsule.getHalfHeight();
      float reach = r + capsule.getRadius();
      return SegmentDistance2(centre, t * -axis, t * axis) <= reach * reach;
    }
    default:
      // No value means undecided, not apart; the caller has to find out another way.
      return std::nullopt;
  }
}
}  // namespace

std::optional<bool> QuickOverlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                                 const btTransform& tb) {
  if (a.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
    return SphereAgainst(static_cast<const btSphereShape&>(a), ta.getOrigin(), b, tb);
  // Overlap is symmetric, so the arguments can be swapped to put the sphere first. Touching
  // exactly counts as overlapping.
  if (b.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
    return SphereAgainst(static_cast<const btSphereShape&>(b), tb.getOrigin(), a, ta);
  return std::nullopt;
}

}  // namespace Engine
