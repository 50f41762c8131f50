/*
 * Loads a baked tile into a Detour mesh, sets up a query on it and answers lookups through that
 * query. Create either returns an object with both ready or cleans up and reports why not. The
 * object owns both until it is destroyed, so whoever borrows them must be gone by then.
 */
#include "engine/navigation/NavMesh.h"

#include <recastnavigation/DetourAlloc.h>

#include <cstring>

namespace Engine {

namespace {
// The size of the query's node pool, which bounds how far one path search can spread.
constexpr int MaxSearchNodes = 4096;
}

std::unique_ptr<NavMesh> NavMesh::Create(const std::vector<unsigned char>& tile, std::string& error) {
  // Owned from the start, so each early return below frees what has been allocated so far.
  std::unique_ptr<NavMesh> nav(new NavMesh);
  nav->mesh_ = dtAllocNavMesh();
  nav->query_ = dtAllocNavMeshQuery();
  // From Detour's own allocator, because DT_TILE_FREE_DATA makes the mesh release the tile with
  // dtFree. It is a copy, so the caller's `tile` may go afterwards.
  auto* data = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
  if (!nav->mesh_ || !nav->query_ || !data) {
    dtFree(data);
    error = "out of memory for the navigation mesh";
    return nullptr;
  }
  std::memcpy(data, tile.data(), tile.size());
  // The mesh takes `data` only when it accepts the tile.
  if (dtStatusFailed(nav->mesh_->init(data, int(tile.size()), DT_TILE_FREE_DATA))) {
    dtFree(data);
    error = "the navigation mesh data is not a valid Detour tile";
    return nullptr;
  }
  if (dtStatusFailed(nav->query_->init(nav->mesh_, MaxSearchNodes))) {
    error = "cannot set up navigation mesh queries";
    return nullptr;
  }
  return nav;
}

NavMesh::~NavMesh() {
  // The query points into the mesh and goes first. Either may be null after a failed Create, which
  // Detour's free functions accept.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

int NavMesh::PolygonCount() const {
  const dtNavMesh& mesh = *mesh_;
  int count = 0;
  // A tile slot without a header is empty.
  for (int i = 0; i < mesh.getMaxTiles(); ++i)
    if (const dtMeshTile* tile = mesh.getTile(i); tile->header) count += tile->header->polyCount;
  return count;
}

std::vector<Platform::Vector3> NavMesh::Triangles() const {
  std::vector<Platform::Vector3> out;
  const dtNavMesh& mesh = *mesh_;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (!tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      const dtPolyDetail& detail = tile->detailMeshes[p];
      // A detail triangle names the polygon's own corners first, then its extra detail points.
      auto point = [&](unsigned char v) {
        // For a polygon of 4 corners, `v` = 2 is its third corner, while `v` = 5 with a `vertBase`
        // of 10 is detail point 11.
        const float* f = v < poly.vertCount ? &tile->verts[poly.verts[v] * 3]
                                            : &tile->detailVerts[(detail.vertBase + v - poly.vertCount) * 3];
        return Platform::Vector3{f[0], f[1], f[2]};
      };
      for (int t = 0; t < detail.triCount; ++t) {
        // Four bytes to a triangle: three corners, then edge flags that are not needed here.
        const unsigned char* tri = &tile->detailTris[(detail.triBase + t) * 4];
        out.insert(out.end(), {point(tri[0]), point(tri[1]), point(tri[2])});
      }
    }
  }
  return out;
}

bool NavMesh::Nearest(Platform::Vector3 position, Platform::Vector3 halfExtents, dtPolyRef& polygon,
                      Platform::Vector3& point) const {
  // Cleared first, since a zero reference is how a miss is told. `point` is of use only when the
  // result is true.
  polygon = 0;
  query_->findNearestPoly(&position.x, &halfExtents.x, &filter_, &polygon, &point.x);
  return polygon != 0;
}

}  // namespace Engine
