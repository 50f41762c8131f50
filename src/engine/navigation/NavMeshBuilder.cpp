/*
 * Bakes a soup of triangles into the data of a single Detour tile. BakeNavMesh checks the settings
 * and the soup, measures the grid before memory is spent on it, and then runs three stages:
 * Voxelise finds the open floor, BuildPolygons outlines it, and MakeTile packs the result. A stage
 * that fails ends the bake with a message. A level with nothing to walk on is no failure: the bake
 * succeeds with no polygons and no data.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "platform/Log.h"

namespace Engine {

namespace {

// A bake needs about this much memory per cell of its grid (heightfield, compact heightfield,
// regions); the grid is bounded so that a bake stays within a phone's means (256 MB).
constexpr double BytesPerCell = 64;
// 4,194,304 cells, which is a square level of about 410 m a side at a cellSize of 0.2.
constexpr double MaxGridCells = 2048.0 * 2048.0;

// A count for a message: whole, however large.
std::string Count(double n) { return n < 1e15 ? std::to_string((long long)n) : Platform::Concat(n); }
// Detour's query filter passes over polygons that have no flag set, so each one needs at least
// this.
constexpr unsigned short WalkableFlag = 1;

// Recast's objects come from its own allocator and must go back through the matching free
// function, which is part of the type here and takes no room in the pointer.
template <class T, void (*Free)(T*)>
struct RcDeleter {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RcDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RcDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RcDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RcDeleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RcDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Recast reports its own failures through the context; they end up in the bake's error.
class BakeContext : public rcContext {
 public:
  BakeContext() : rcContext(true) {}
  std::string messages;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int) override {
    // Warnings and progress are left out; several errors are joined with "; ".
    if (category == RC_LOG_ERROR) messages += Platform::Concat(messages.empty() ? "" : "; ", msg);
  }
};

rcConfig MakeConfig(const Platform::NavMeshSettings& s, const float* bmin, const float* bmax) {
  rcConfig c{};
  c.cs = s.cellSize;
  c.ch = s.cellSize * 0.25f;  // the mesh floats up to one cell height above the floor
  c.walkableSlopeAngle = s.agentMaxSlope;
  // Recast counts in cells, and the rounding favours safety: height and radius go up, climb goes
  // down. With a cellSize of 0.2, so a `ch` of 0.05, a height of 1.82 becomes 37 cells, a climb of
  // 0.42 becomes 8 and a radius of 0.5 becomes 3.
  c.walkableHeight = int(std::ceil(s.agentHeight / c.ch));
  c.walkableClimb = int(std::floor(s.agentMaxClimb / c.ch));
  c.walkableRadius = int(std::ceil(s.agentRadius / c.cs));
  c.maxEdgeLen = int(12.0f / c.cs);
  c.maxSimplificationError = 1.3f;
  // Areas in cells, so they shrink and grow with cellSize: 64 cells are 2.56 square metres at 0.2.
  // Smaller islands are dropped, and regions below 400 cells are joined to a neighbour where
  // possible.
  c.minRegionArea = 8 * 8;
  c.mergeRegionArea = 20 * 20;
  // The most corners a Detour polygon can have.
  c.maxVertsPerPoly = 6;
  c.detailSampleDist = 6 * c.cs;
  c.detailSampleMaxError = c.ch;
  rcVcopy(c.bmin, bmin);
  rcVcopy(c.bmax, bmax);
  rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
  return c;
}

// Rasterises the soup and filters what agents cannot stand on; the open spans are what is left.
bool Voxelise(BakeContext& ctx, const rcConfig& c, const std::vector<float>& v, const std::vector<int>& t,
              CompactHeightfield& out) {
  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) return false;
  const int nv = int(v.size() / 3), nt = int(t.size() / 3);
  // 0 means not walkable; the next call marks the triangles whose slope an agent can manage.
  std::vector<unsigned char> areas(size_t(nt), 0);
  rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, v.data(), nv, t.data(), nt, areas.data());
  if (!rcRasterizeTriangles(&ctx, v.data(), nv, t.data(), areas.data(), nt, *solid, c.walkableClimb)) return false;
  // The order matters: low obstacles such as steps are first made walkable again, and then the
  // other two filters take away ledges and places without headroom, those just restored included.
  rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);
  out.reset(rcAllocCompactHeightfield());
  // Each step reads what the one before left in `out`, and the first failure ends the chain.
  // Eroding by the agent's radius before regions are formed keeps the mesh that far from walls, so
  // an agent can be treated as a point on it. The 0 is the border width: a lone tile has no
  // neighbours to meet.
  return out && rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *out) &&
         rcErodeWalkableArea(&ctx, c.walkableRadius, *out) && rcBuildDistanceField(&ctx, *out) &&
         rcBuildRegions(&ctx, *out, 0, c.minRegionArea, c.mergeRegionArea);
}

bool BuildPolygons(BakeContext& ctx, const rcConfig& c, rcCompactHeightfield& chf, PolyMesh& mesh,
                   PolyMeshDetail& detail) {
  ContourSet contours(rcAllocContourSet());
  mesh.reset(rcAllocPolyMesh());
  detail.reset(rcAllocPolyMeshDetail());
  // The three allocations are checked before one is dereferenced. The detail mesh takes its
  // heights from `chf`, so the open floor must still exist at this stage.
  return contours && mesh && detail &&
         rcBuildContours(&ctx, chf, c.maxSimplificationError, c.maxEdgeLen, *contours) &&
         rcBuildPolyMesh(&ctx, *contours, c.maxVertsPerPoly, *mesh) &&
         rcBuildPolyMeshDetail(&ctx, *mesh, chf, c.detailSampleDist, c.detailSampleMaxError, *detail);
}

bool MakeTile(const rcConfig& c, const Platform::NavMeshSettings& s, rcPolyMesh& mesh, rcPolyMeshDetail& detail,
              std::vector<unsigned char>& out) {
  for (int i = 0; i < mesh.npolys; ++i) mesh.flags[i] = WalkableFlag;
  dtNavMeshCreateParams p{};
  p.verts = mesh.verts;
  p.vertCount = mesh.nverts;
  p.polys = mesh.polys;
  p.polyAreas = mesh.areas;
  p.polyFlags = mesh.flags;
  p.polyCount = mesh.npolys;
  p.nvp = mesh.nvp;
  p.detailMeshes = detail.meshes;
  p.detailVerts = detail.verts;
  p.detailVertsCount = detail.nverts;
  p.detailTris = detail.tris;
  p.detailTriCount = detail.ntris;
  // These three are in world units, unlike their namesakes in `rcConfig`, which count cells.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentMaxClimb;
  rcVcopy(p.bmin, mesh.bmin);
  rcVcopy(p.bmax, mesh.bmax);
  p.cs = c.cs;
  p.ch = c.ch;
  // A tree over the polygons' boxes, which spares nearest-point lookups a walk through the whole
  // tile.
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) return false;
  // Copied out so that the caller gets a plain vector and Detour's buffer can be released here.
  out.assign(data, data + size);
  dtFree(data);
  return true;
}

// Gives false so that a check can set its message and return in one statement.
bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// Must pass before Recast sees the soup, since indices are followed into the vertices and one NaN
// would spoil the bounds and the grid size.
bool CheckSoup(const std::vector<float>& v, const std::vector<int>& t, std::string& error) {
  if (v.size() % 3 != 0 || t.size() % 3 != 0) return Fail(error, "vertex or index count is not a multiple of 3");
  const int nv = int(v.size() / 3);
  for (int i : t)
    if (i < 0 || i >= nv) return Fail(error, Platform::Concat("triangle index ", i, " is outside the ", nv, " vertices"));
  for (float f : v)
    if (!std::isfinite(f)) return Fail(error, "a vertex is not a finite number");
  return true;
}

}  // namespace

std::string CheckNavMeshSettings(const Platform::NavMeshSettings& s) {
  // Written as "not at least" rather than "less than", so that NaN is refused as well; the checks
  // below do the same.
  if (!(s.cellSize >= 0.01f)) return Platform::Concat("cellSize must be at least 0.01 (is ", s.cellSize, ")");
  if (!(s.agentRadius >= 0)) return Platform::Concat("agentRadius must not be negative (is ", s.agentRadius, ")");
  if (!(s.agentHeight > 0)) return Platform::Concat("agentHeight must be positive (is ", s.agentHeight, ")");
  if (!(s.agentMaxClimb >= 0)) return Platform::Concat("agentMaxClimb must not be negative (is ", s.agentMaxClimb, ")");
  if (!(s.agentMaxSlope >= 0 && s.agentMaxSlope < 90))
    return Platform::Concat("agentMaxSlope must be from 0 to below 90 degrees (is ", s.agentMaxSlope, ")");
  return "";
}

bool BakeNavMesh(const std::vector<float>& vertices, const std::vector<int>& triangles,
                 const Platform::NavMeshSettings& settings, BakedNavMesh& out, std::string& error) {
  // Emptied first, so a failed bake does not leave an earlier mesh behind.
  out = {};
  error = CheckNavMeshSettings(settings);
  if (!error.empty() || !CheckSoup(vertices, triangles, error)) return false;
  if (triangles.empty()) return true;
  float bmin[3], bmax[3];
  rcCalcBounds(vertices.data(), int(vertices.size() / 3), bmin, bmax);
  // Counted in double before Recast rounds them to int: a huge level must not wrap around.
  double columns = std::floor(double(bmax[0] - bmin[0]) / settings.cellSize + 0.5);
  // The half is Recast's own rounding to the nearest cell: 10.3 m at a cellSize of 0.5 is 20.6, so
  // 21 rows. Height is not counted, because a cell is a whole column of spans.
  double rows = std::floor(double(bmax[2] - bmin[2]) / settings.cellSize + 0.5);
  if (columns * rows > MaxGridCells) {
    return Fail(error, Platform::Concat("the level spans ", bmax[0] - bmin[0], " x ", bmax[2] - bmin[2], " m: ", Count(columns),
                                        " x ", Count(rows), " cells of cellSize ", settings.cellSize, ", more than the ",
                                        Count(MaxGridCells), " a bake may take (it would need about ",
                                        Count(std::ceil(columns * rows * BytesPerCell / 1e6)), " MB); raise cellSize"));
  }
  if (columns < 1 || rows < 1) return true;  // a wall or a line: nothing to walk on
  rcConfig config = MakeConfig(settings, bmin, bmax);
  BakeContext ctx;
  CompactHeightfield open;
  PolyMesh mesh;
  PolyMeshDetail detail;
  // `open` is dereferenced only after Voxelise has succeeded and so filled it.
  if (!Voxelise(ctx, config, vertices, triangles, open) || !BuildPolygons(ctx, config, *open, mesh, detail))
    return Fail(error, "Recast failed: " + ctx.messages);
  // Everything was too steep, too low or too narrow for the agent, which counts as an empty mesh.
  if (mesh->npolys == 0) return true;
  if (!MakeTile(config, settings, *mesh, *detail, out.data))
    return Fail(error, Platform::Concat("the mesh of ", mesh->nverts, " vertices does not fit one Detour tile"));
  // Set last, so a polygon count above 0 means that `out.data` holds a tile.
  out.polygons = mesh->npolys;
  return true;
}

}  // namespace Engine
