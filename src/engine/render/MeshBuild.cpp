/*
 * Completes a mesh in place: FinishMesh optionally reorders each submesh's triangles to agree with
 * its normals, fills in missing tangents and measures one bounding box over all submeshes.
 */
#include "engine/render/MeshBuild.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

using Platform::Vector3;

namespace {

// Swaps two corners when the edges' cross product points to the same side as the summed vertex
// normals, leaving the two opposed. Every indexed vertex needs a normal. A zero product leaves the
// triangle as it is.
void FixWinding(Platform::SubMesh& m) {
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    Vector3 face = Vector3::Cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    Vector3 normal = m.normals[a] + m.normals[b] + m.normals[c];
    if (Vector3::Dot(face, normal) > 0) std::swap(m.indices[t + 1], m.indices[t + 2]);
  }
}

// Per-vertex tangents from the triangles' texture directions: xyz along increasing u,
// w choosing the side of cross(normal, tangent) that points up the picture (decreasing v).
void AddTangents(Platform::SubMesh& m) {
  size_t n = m.positions.size();
  if (m.tangents.size() == n) return;
  std::vector<Vector3> alongU(n), alongV(n);
  for (size_t t = 0; t + 2 < m.indices.size() && m.uvs.size() == n; t += 3) {
    uint32_t i[3] = {m.indices[t], m.indices[t + 1], m.indices[t + 2]};
    Vector3 e1 = m.positions[i[1]] - m.positions[i[0]], e2 = m.positions[i[2]] - m.positions[i[0]];
    Platform::Vector2 d1 = m.uvs[i[1]] - m.uvs[i[0]], d2 = m.uvs[i[2]] - m.uvs[i[0]];
    float det = d1.x * d2.y - d2.x * d1.y;
    // Texture coordinates that span no area have no inverse, so such a triangle adds nothing to
    // its vertices.
    if (std::abs(det) < 1e-12f) continue;
    float r = 1 / det;
    // Solves the two edges for position change per unit of u and v. With d1 = (0.5, 0), d2 = (0,
    // 0.5) and e1 = (1, 0, 0), r is 4 and u is (2, 0, 0).
    Vector3 u = (e1 * d2.y - e2 * d1.y) * r, v = (e2 * d1.x - e1 * d2.x) * r;
    for (uint32_t k : i) alongU[k] = alongU[k] + u, alongV[k] = alongV[k] + v;
  }
  m.tangents.resize(n);
  for (size_t k = 0; k < n; ++k) {
    Vector3 normal = k < m.normals.size() ? m.normals[k] : Vector3::Up();
    // Removes the part along the normal so the tangent lies in the surface.
    Vector3 t = alongU[k] - normal * Vector3::Dot(normal, alongU[k]);
    if (t.SqrMagnitude() < 1e-12f) {
      // No texture direction here: any direction across the normal keeps the maths sound.
      t = Vector3::Cross(normal, std::abs(normal.y) < 0.9f ? Vector3::Up() : Vector3::Right());
    }
    t = t.Normalized();
    float w = Vector3::Dot(Vector3::Cross(normal, t), alongV[k]) > 0 ? -1.0f : 1.0f;
    m.tangents[k] = {t.x, t.y, t.z, w};
  }
}

}  // namespace

void FinishMesh(Platform::Mesh& mesh, bool fixWinding) {
  float inf = std::numeric_limits<float>::max();
  Vector3 lo{inf, inf, inf}, hi{-inf, -inf, -inf};
  for (auto& sub : mesh.subMeshes) {
    if (fixWinding) FixWinding(sub);
    AddTangents(sub);
    for (const Vector3& p : sub.positions)
      for (int i = 0; i < 3; ++i) lo[i] = std::min(lo[i], p[i]), hi[i] = std::max(hi[i], p[i]);
  }
  // Without any positions the limits are still inverted, and the bounds become a zero box.
  if (lo.x > hi.x) lo = hi = Vector3{};
  mesh.boundsMin = lo, mesh.boundsMax = hi;
}

}  // namespace Engine
