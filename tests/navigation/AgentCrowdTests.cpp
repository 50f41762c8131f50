/*
 * Steps a crowd directly on a freshly baked mesh, with no game world around it. The fixture bakes
 * a 40 x 40 m floor with a wall along z = 0 from x = -20 to 10, makes the mesh from the baked data
 * and then the crowd from the mesh. Tests add agents, address them by id and read them back after
 * updates of 1/60 s.
 */
#include <gtest/gtest.h>

#include "engine/navigation/AgentCrowd.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "navigation/Blocks.h"

using Engine::AgentCrowd;
using NavigationTests::Blocks;
using NavigationTests::TriangleSoup;
using Platform::Vector3;

namespace {

class Crowd : public ::testing::Test {
 protected:
  void SetUp() override {
    TriangleSoup soup = Blocks().Floor(-20, 20, -20, 20).Wall(-20, 0, 10, 0).Soup();
    Engine::BakedNavMesh baked;
    std::string error;
    ASSERT_TRUE(Engine::BakeNavMesh(soup.vertices, soup.triangles, {}, baked, error)) << error;
    mesh = Engine::NavMesh::Create(baked.data, error);
    ASSERT_TRUE(mesh) << error;
    crowd = std::make_unique<AgentCrowd>(*mesh, 0.4f, 2.0f, Engine::CrowdAvoidance{5, 2, 1, 6});
  }
  void Run(float seconds) {
    for (int i = 0; i < int(seconds * 60); ++i) crowd->Update(1.0f / 60);
  }
  // Declared before the crowd, which is built from a reference to it, so that the mesh is
  // destroyed last.
  std::unique_ptr<Engine::NavMesh> mesh;
  std::unique_ptr<AgentCrowd> crowd;
};

TEST_F(Crowd, RemainingDistanceFollowsThePathAroundTheWall) {
  int id = crowd->Add({0, 0, -2}, {3.5f, 8});
  ASSERT_GE(id, 0);
  ASSERT_TRUE(crowd->SetTarget(id, {0, 0, 2}));
  crowd->Update(1.0f / 60);
  ASSERT_TRUE(crowd->HasPath(id));
  // Around the wall's end at x = 10: a little over 2 * sqrt(10.4^2 + 2^2), not the 4 m across.
  EXPECT_GT(crowd->RemainingDistance(id), 21);
  EXPECT_LT(crowd->RemainingDistance(id), 23);
}

TEST_F(Crowd, GrowingKeepsEveryAgentWhereItWasAndWalkingOn) {
  const int walker = crowd->Add({-18, 0, 18}, {3.5f, 8});
  ASSERT_TRUE(crowd->SetTarget(walker, {15, 0, 15}));
  std::vector<int> ids;
  for (int i = 0; i < 150; ++i) {
    // Fifteen to a row, 2 m apart, with 1.2 m between rows, so 0.4 m radii do not touch: the last
    // agent stands at x = 13, z = -4.2.
    ids.push_back(crowd->Add({-15.0f + float(i % 15) * 2, 0, -15.0f + float(i / 15) * 1.2f}, {2, 8}));
    ASSERT_GE(ids.back(), 0);
  }
  EXPECT_EQ(crowd->Count(), 151);
  EXPECT_NEAR(crowd->Position(ids[0]).x, -15, 0.01f);
  // The walk is about 33 m, or 9.5 s at 3.5 m/s, so 15 s leave slack.
  Run(15);
  EXPECT_LT(Vector3::Distance(crowd->Position(walker), {15, 0, 15}), 0.5f);
  crowd->Remove(ids[3]);
  EXPECT_EQ(crowd->Count(), 150);
  EXPECT_EQ(crowd->Add({5, 0, 5}, {2, 8}), ids[3]);  // the freed id is used again
}

TEST_F(Crowd, NothingIsPlacedOrTargetedFarFromTheMesh) {
  EXPECT_EQ(crowd->Add({0, 10, 0}, {3.5f, 8}), -1);
  int id = crowd->Add({0, 0, -5}, {3.5f, 8});
  EXPECT_FALSE(crowd->SetTarget(id, {100, 0, 100}));
}

}  // namespace
