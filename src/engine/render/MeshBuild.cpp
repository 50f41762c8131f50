#include "engine/render/MeshBuild.h"

#include <algorithm>
#include <limits>

namespace Engine {

using Platform::Vector3;

namespace {

void FixWinding(Platform::SubMesh& m) {
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    Vector3 face = Vector3::Cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    Vector3 normal = m.normals[a] + m.normals[b] + m.normals[c];
    if (Vector3::Dot(face, normal) > 0) std::swap(m.indices[t + 1], m.indices[t + 2]);
  }
}

}  // namespace

void FinishMesh(Platform::Mesh& mesh, bool fixWinding) {
  float inf = std::numeric_limits<float>::max();
  Vector3 lo{inf, inf, inf}, hi{-inf, -inf, -inf};
  for (auto& sub : mesh.subMeshes) {
    if (fixWinding) FixWinding(sub);
    for (const Vector3& p : sub.positions)
      for (int i = 0; i < 3; ++i) lo[i] = std::min(lo[i], p[i]), hi[i] = std::max(hi[i], p[i]);
  }
  if (lo.x > hi.x) lo = hi = Vector3{};
  mesh.boundsMin = lo, mesh.boundsMax = hi;
}

}  // namespace Engine
