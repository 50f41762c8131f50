// Bullet shapes made from the platform's collider fields.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/Physics.h"

namespace Engine {

// Everything a collider's shape depends on; a change means the shape is made again.
struct ShapeInputs {
  int kind = 0;  // a ShapeKind
  Platform::Vector3 center, size, scale;
  float radius = 0, height = 0;
  int direction = 1;
  size_t vertexCount = 0, indexCount = 0;
  bool operator==(const ShapeInputs&) const = default;
};

struct BuiltShape {
  ShapeInputs inputs;
  std::unique_ptr<btCollisionShape> shape;
  btTransform offset = btTransform::getIdentity();  // from the object's origin to the shape's
  std::vector<btVector3> vertices;                  // a mesh's geometry, owned here
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
};

enum class ShapeKind { Box, Sphere, Capsule, Mesh, Controller };
ShapeKind KindOf(const Platform::Collider& collider);
// `lossyScale` is the collider's transform's, which the caller may have at hand.
ShapeInputs InputsOf(const Platform::Collider& collider, ShapeKind kind, Platform::Vector3 lossyScale);
// The shape of a collider as it is now; bad dimensions are fixed up with a warning naming
// the object.
BuiltShape BuildShape(const Platform::Collider& collider, ShapeKind kind);

// Whether two shapes overlap (touching counts), for the pairs of spheres, boxes and capsules
// whose answer is a few lines of geometry; nothing for the others, which need Bullet's
// narrow phase.
std::optional<bool> QuickOverlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                                 const btTransform& tb);

}  // namespace Engine
