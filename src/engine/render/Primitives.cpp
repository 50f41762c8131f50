// The built-in shapes, made once and shared. Triangles wind clockwise seen from outside,
// the front face of the world's left-handed frame. Texture coordinates follow glTF's
// convention, (0, 0) at the picture's top left, so a picture stands upright on each side
// face seen from outside (and on top faces seen from above with +Z up the picture).
#include <array>
#include <cmath>

#include "engine/render/MeshBuild.h"
#include "platform/Rendering.h"

namespace Platform {

namespace {

using Engine::FinishMesh;

// A unit square around `centre`: the picture's right along `right`, its top along `up`.
void AddQuad(SubMesh& m, Vector3 centre, Vector3 right, Vector3 up, Vector3 normal) {
  auto base = uint32_t(m.positions.size());
  const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (Vector2 c : corners) {
    m.positions.push_back(centre + right * (c.x - 0.5f) + up * (c.y - 0.5f));
    m.normals.push_back(normal);
    m.uvs.push_back({c.x, 1 - c.y});
  }
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

SubMesh Cube() {
  SubMesh m;
  const Vector3 normals[6] = {Vector3::Right(), -Vector3::Right(), Vector3::Forward(), -Vector3::Forward(),
                              Vector3::Up(), -Vector3::Up()};
  for (Vector3 n : normals) {
    // Side faces stand upright; the top and bottom have +Z up their pictures. Seen from
    // outside, cross(normal, up) is the viewer's right in the left-handed frame.
    Vector3 up = std::abs(n.y) > 0.5f ? Vector3::Forward() : Vector3::Up();
    AddQuad(m, n * 0.5f, Vector3::Cross(n, up), up, n);
  }
  return m;
}

SubMesh Grid(int cells, float size) {
  SubMesh m;
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) {
      float fx = float(x) / cells, fz = float(z) / cells;
      m.positions.push_back({(fx - 0.5f) * size, 0, (fz - 0.5f) * size});
      m.normals.push_back(Vector3::Up());
      m.uvs.push_back({fx, 1 - fz});
    }
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      auto i = uint32_t(z * (cells + 1) + x), j = i + uint32_t(cells + 1);
      for (uint32_t k : {i, i + 1, j + 1, i, j + 1, j}) m.indices.push_back(k);
    }
  return m;
}

// Rings from the top pole to the bottom; `stretch` pulls the two hemispheres apart (capsule).
SubMesh Sphere(float radius, float stretch) {
  SubMesh m;
  const int segments = 24, halfRings = 8;
  auto ring = [&](float theta, float offset, float v) {
    for (int s = 0; s <= segments; ++s) {
      float phi = 2 * Mathf::PI * s / segments;
      Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
      m.positions.push_back(n * radius + Vector3{0, offset, 0});
      m.normals.push_back(n);
      m.uvs.push_back({float(s) / segments, 1 - v});
    }
  };
  int rings = 0;
  for (int r = 0; r <= halfRings; ++r, ++rings) ring(Mathf::PI * 0.5f * r / halfRings, stretch, 1 - 0.5f * r / halfRings);
  for (int r = stretch > 0 ? 0 : 1; r <= halfRings; ++r, ++rings)
    ring(Mathf::PI * 0.5f * (1 + float(r) / halfRings), -stretch, 0.5f - 0.5f * r / halfRings);
  for (int r = 0; r + 1 < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      auto a = uint32_t(r * (segments + 1) + s), b = a + uint32_t(segments + 1);
      for (uint32_t k : {a, a + 1, b + 1, a, b + 1, b}) m.indices.push_back(k);
    }
  return m;
}

SubMesh Cylinder() {
  SubMesh m;
  const int segments = 24;
  for (int s = 0; s <= segments; ++s) {
    float phi = 2 * Mathf::PI * s / segments;
    Vector3 n{std::cos(phi), 0, std::sin(phi)};
    for (float y : {1.0f, -1.0f}) {
      m.positions.push_back(n * 0.5f + Vector3{0, y, 0});
      m.normals.push_back(n);
      m.uvs.push_back({float(s) / segments, y > 0 ? 0.0f : 1.0f});
    }
  }
  for (int s = 0; s < segments; ++s) {
    auto a = uint32_t(2 * s);
    for (uint32_t k : {a, a + 2, a + 3, a, a + 3, a + 1}) m.indices.push_back(k);
  }
  for (float y : {1.0f, -1.0f}) {
    auto centre = uint32_t(m.positions.size());
    m.positions.push_back({0, y, 0});
    m.normals.push_back({0, y, 0});
    m.uvs.push_back({0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
      float phi = 2 * Mathf::PI * s / segments;
      m.positions.push_back({0.5f * std::cos(phi), y, 0.5f * std::sin(phi)});
      m.normals.push_back({0, y, 0});
      m.uvs.push_back({0.5f + 0.5f * std::cos(phi), 0.5f - 0.5f * std::sin(phi)});
    }
    for (int s = 0; s < segments; ++s)
      for (uint32_t k : {centre, centre + 1 + uint32_t(s), centre + 2 + uint32_t(s)}) m.indices.push_back(k);
  }
  return m;
}

SubMesh Quad() {
  SubMesh m;
  AddQuad(m, {}, Vector3::Right(), Vector3::Up(), Vector3::Back());
  return m;
}

SubMesh Build(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Cube: return Cube();
    case PrimitiveType::Sphere: return Sphere(0.5f, 0);
    case PrimitiveType::Capsule: return Sphere(0.5f, 0.5f);
    case PrimitiveType::Cylinder: return Cylinder();
    case PrimitiveType::Plane: return Grid(10, 10);
    case PrimitiveType::Quad: return Quad();
    case PrimitiveType::None: break;
  }
  return {};
}

}  // namespace

AssetRef<Mesh> PrimitiveMesh(PrimitiveType type) {
  static std::array<AssetRef<Mesh>, 7> cache;
  if (type == PrimitiveType::None) return nullptr;
  auto& slot = cache[size_t(type)];
  if (!slot) {
    slot = std::make_shared<Mesh>();
    slot->subMeshes.push_back(Build(type));
    slot->materials.push_back(std::make_shared<Material>());
    FinishMesh(*slot, true);
  }
  return slot;
}

}  // namespace Platform
