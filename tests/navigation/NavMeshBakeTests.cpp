/*
 * Bakes small triangle soups and asks the resulting mesh which points can be walked on. Bake joins
 * the two stages, triangles to baked data and data to mesh, and turns a bake that found no ground
 * into a null pointer; OnMesh then probes single points. The tests for refused input call
 * BakeNavMesh themselves, because they need its return value and its error text.
 */
#include <gtest/gtest.h>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "navigation/Blocks.h"

using Engine::BakedNavMesh;
using Engine::BakeNavMesh;
using NavigationTests::Blocks;
using NavigationTests::TriangleSoup;
using Platform::NavMeshSettings;
using Platform::Vector3;

namespace {

// Null stands for a bake that succeeded with nothing walkable. A bake that fails is recorded as a
// test failure here, so EXPECT_FALSE(Bake(...)) demands both an empty result and no error.
std::unique_ptr<Engine::NavMesh> Bake(const TriangleSoup& soup, const NavMeshSettings& settings = {}) {
  BakedNavMesh baked;
  std::string error;
  EXPECT_TRUE(BakeNavMesh(soup.vertices, soup.triangles, settings, baked, error)) << error;
  if (baked.data.empty()) return nullptr;
  auto mesh = Engine::NavMesh::Create(baked.data, error);
  EXPECT_TRUE(mesh) << error;
  return mesh;
}

// The search reaches 0.05 m sideways but 1 m in height: the exact height of the mesh does not
// matter, while its edge is tested to within 5 cm.
bool OnMesh(Engine::NavMesh& mesh, Vector3 p) {
  dtPolyRef polygon;
  Vector3 nearest;
  return mesh.Nearest(p, {0.05f, 1, 0.05f}, polygon, nearest);
}

TEST(NavMeshBake, FloorIsWalkableAwayFromItsEdgesByTheAgentRadius) {
  auto mesh = Bake(Blocks().Floor(-5, 5, -5, 5).Soup());
  ASSERT_TRUE(mesh);
  EXPECT_TRUE(OnMesh(*mesh, {0, 0, 0}));
  EXPECT_TRUE(OnMesh(*mesh, {4.4f, 0, 0}));
  EXPECT_FALSE(OnMesh(*mesh, {4.8f, 0, 0}));  // within the 0.4 m radius of the edge
}

TEST(NavMeshBake, DebugTrianglesCoverTheWalkableFloor) {
  auto mesh = Bake(Blocks().Floor(-5, 5, -5, 5).Soup());
  ASSERT_TRUE(mesh);
  const auto points = mesh->Triangles();
  ASSERT_EQ(points.size() % 3, 0u);
  float area = 0;
  // Three points make one triangle, and half the length of the cross product is its area, so gaps
  // or overlaps would shift the sum.
  for (size_t i = 0; i < points.size(); i += 3)
    area += Vector3::Cross(points[i + 1] - points[i], points[i + 2] - points[i]).Magnitude() / 2;
  EXPECT_NEAR(area, 8.8f * 8.8f, 1.0f);  // the 10 x 10 floor less the radius and a cell all round
}

TEST(NavMeshBake, WallsAndTheirTopsAreNotWalkable) {
  auto mesh = Bake(Blocks().Floor(-5, 5, -5, 5).Wall(-5, 0, 5, 0).Soup());
  ASSERT_TRUE(mesh);
  // The wall's face is at z = 0.15, and the 0.4 m radius moves the walkable edge to 0.55: 0.3 is
  // off the mesh and 1 is on it.
  EXPECT_FALSE(OnMesh(*mesh, {0, 0, 0.3f}));
  dtPolyRef polygon;
  Vector3 nearest;
  // A small box at the height of the wall's top, so the floor 3 m below cannot answer for it.
  EXPECT_FALSE(mesh->Nearest({0, 3, 0}, {0.2f, 0.2f, 0.2f}, polygon, nearest));
  EXPECT_TRUE(OnMesh(*mesh, {0, 0, 1}));
  EXPECT_TRUE(OnMesh(*mesh, {0, 0, -1}));
}

TEST(NavMeshBake, SlopesSteeperThanTheLimitAreLeftOut) {
  // A 4 x 4 ramp rising by 3 m: about 37 degrees.
  TriangleSoup ramp;
  ramp.vertices = {0, 0, 0, 0, 0, 4, 4, 3, 4, 4, 3, 0};
  // Both triangles are wound to face up, so the slope limit alone decides: the limits of 30 and 45
  // degrees lie on either side of the ramp.
  ramp.triangles = {0, 1, 2, 0, 2, 3};
  NavMeshSettings gentle;
  gentle.agentRadius = 0.2f;
  gentle.agentMaxSlope = 30;
  EXPECT_FALSE(Bake(ramp, gentle));
  NavMeshSettings steep;
  steep.agentRadius = 0.2f;
  steep.agentMaxSlope = 45;
  EXPECT_TRUE(Bake(ramp, steep));
}

TEST(NavMeshBake, GroundWithNothingWalkableBakesAnEmptyMeshWithoutError) {
  EXPECT_FALSE(Bake(Blocks().Wall(-5, 0, 5, 0).Soup()));
  EXPECT_FALSE(Bake(TriangleSoup{}));
  // Walls with no extent at all along X or along Z: a grid of no columns or no rows.
  EXPECT_FALSE(Bake(TriangleSoup{{0, 0, -5, 0, 3, -5, 0, 3, 5, 0, 0, 5}, {0, 1, 2, 0, 2, 3}}));
  EXPECT_FALSE(Bake(TriangleSoup{{-5, 0, 0, -5, 3, 0, 5, 3, 0, 5, 0, 0}, {0, 1, 2, 0, 2, 3}}));
}

TEST(NavMeshBake, ALevelTooLargeToBakeIsRefusedBeforeTheBake) {
  // At 1e30 m the cells on a side exceed what any integer type holds, so the size has to be judged
  // before it is converted to one.
  for (float half : {1000.0f, 1e30f}) {
    NavMeshSettings settings;
    settings.cellSize = 0.45f;  // 2 km at 0.45 m: over four thousand cells a side
    TriangleSoup floor = Blocks().Floor(-half, half, -half, half).Soup();
    BakedNavMesh baked;
    std::string error;
    EXPECT_FALSE(BakeNavMesh(floor.vertices, floor.triangles, settings, baked, error));
    EXPECT_NE(error.find("raise cellSize"), std::string::npos) << error;
    EXPECT_EQ(error.find('-'), std::string::npos) << "no count wraps around: " << error;
  }
}

TEST(NavMeshBake, RefusesBadInputWithAReason) {
  TriangleSoup floor = Blocks().Floor(-1, 1, -1, 1).Soup();
  TriangleSoup outOfRange = floor;
  // A single box has 24 vertices, four for each face, so the valid indices end at 23.
  outOfRange.triangles.back() = 999;
  TriangleSoup ragged = floor;
  // Leaves 71 floats, which no longer divide into whole points.
  ragged.vertices.pop_back();

  // One field is spoiled at a time and the rest keep their defaults, so the error must name that
  // field. cellSize appears twice: 0.0001 is positive and still refused.
  struct SettingsCase {
    float NavMeshSettings::*field;
    float value;
    const char* mentions;
  } settingsCases[] = {
      {&NavMeshSettings::cellSize, 0, "cellSize"},
      {&NavMeshSettings::agentHeight, -1, "agentHeight"},
      {&NavMeshSettings::agentRadius, -0.1f, "agentRadius"},
      {&NavMeshSettings::agentMaxSlope, 90, "agentMaxSlope"},
      {&NavMeshSettings::cellSize, 0.0001f, "cellSize"},
  };
  for (const auto& c : settingsCases) {
    NavMeshSettings settings;
    settings.*c.field = c.value;
    BakedNavMesh baked;
    std::string error;
    EXPECT_FALSE(BakeNavMesh(floor.vertices, floor.triangles, settings, baked, error));
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
  for (const TriangleSoup* soup : {&outOfRange, &ragged}) {
    BakedNavMesh baked;
    std::string error;
    EXPECT_FALSE(BakeNavMesh(soup->vertices, soup->triangles, {}, baked, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(NavMeshBake, RoomsAreConnectedThroughTheirDoorways) {
  auto mesh = Bake(Blocks().Rooms().Soup());
  ASSERT_TRUE(mesh);
  const float half[3] = {1, 2, 1};
  const float from[3] = {-20, 0, -20}, to[3] = {20, 0, 20};
  dtPolyRef start, end;
  float a[3], b[3];
  mesh->Query().findNearestPoly(from, half, &mesh->Filter(), &start, a);
  mesh->Query().findNearestPoly(to, half, &mesh->Filter(), &end, b);
  dtPolyRef path[256];
  int count = 0;
  // findPath also reports success when it gets only part of the way, so the last polygon has to be
  // compared as well.
  ASSERT_TRUE(dtStatusSucceed(mesh->Query().findPath(start, end, a, b, &mesh->Filter(), path, &count, 256)));
  EXPECT_EQ(path[count - 1], end);  // a whole path, not a partial one
}

}  // namespace
