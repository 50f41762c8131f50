/*
 * Runs navigation agents through small levels, frame by frame, and checks where they walk, stop
 * and wait, and how the mesh under them is baked and cached. A test shapes the fixture's blocks
 * first, then calls Build, which turns them into a level, loads it and steps one frame. Only then
 * does it give destinations and step on, reading positions, remaining distance or the log. Each
 * Build replaces the level and the agent pointers, so references from before it must not be used
 * afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/content/AssetStore.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/LogSink.h"
#include "testkit/ScopedEnv.h"
#include "navigation/Blocks.h"
#include "platform/Navigation.h"
#include "testkit/TestWorld.h"

using namespace Platform;

namespace {

// Leaves height out, since an agent may stand slightly above or below the floor; tests that care
// about y check it separately.
float Flat(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

// The cache folder is a fresh temporary one for each test, so the first bake of a test can never
// come from an earlier run.
class Agents : public ::testing::Test {
 protected:
  Agents() : cache_("XDG_CACHE_HOME", dir_.path().string()) {
    Engine::LogSink::Since(logCursor_);
    nav = tw.world().Service<Engine::NavigationSystem>();
  }

  // Loads a level of `blocks` with an agent at each place, plus any other objects.
  void Build(const std::vector<Vector3>& places, nlohmann::json others = nlohmann::json::array()) {
    // Agents are named demon0, demon1 and so on in the order of `places`, and are looked up by
    // those names after the load, so agents[i] belongs to places[i].
    nlohmann::json objects = blocks.Objects();
    for (size_t i = 0; i < places.size(); ++i)
      objects.push_back({{"name", "demon" + std::to_string(i)},
                         {"position", {places[i].x, places[i].y, places[i].z}},
                         {"components", {{{"kind", "NavMeshAgent"}}}}});
    objects.insert(objects.end(), others.begin(), others.end());
    // The old pointers belong to the level about to be replaced.
    agents.clear();
    // A failed ASSERT returns from Build only; the calling test carries on.
    ASSERT_TRUE(tw.Load(nlohmann::json{{"objects", objects}}.dump())) << tw.LastError();
    for (size_t i = 0; i < places.size(); ++i)
      agents.push_back(tw.Find("demon" + std::to_string(i))->GetComponent<NavMeshAgent>());
    // One frame lets the agents join and the mesh be baked, so tests can read LastBake as soon as
    // Build returns.
    tw.Step();
  }
  // A copy of the walker template, as a spawner makes one.
  NavMeshAgent& Spawn(Vector3 at) {
    std::string error;
    auto walker = tw.world().Assets().Load<Template>("prefabs/Walker.json", error);
    EXPECT_TRUE(walker) << error;
    return *Instantiate(*walker, at, Quaternion::Identity()).GetComponent<NavMeshAgent>();
  }
  Vector3 At(int i) const { return agents[size_t(i)]->transform().Position(); }

  // Runs until the agent reads as arrived the way demons test it; the seconds it took, or -1.
  float WalkUntilArrived(NavMeshAgent& agent, float maxSeconds) {
    // The check comes before the step, so an agent that already reads as arrived gives 0. Callers
    // that expect more than 0 therefore also prove that the new destination was not taken as
    // reached at once. At 60 frames a second, a limit of 10 seconds is 600 frames.
    for (int frame = 0; frame < int(maxSeconds * 60); ++frame) {
      if (agent.RemainingDistance() <= agent.stoppingDistance) return float(frame) / 60;
      tw.Step();
    }
    return -1;
  }

  // The log lines written since the last call.
  std::vector<Engine::LogSink::Entry> Log() { return Engine::LogSink::Since(logCursor_); }
  static int Count(const std::vector<Engine::LogSink::Entry>& log, LogLevel level, const std::string& text) {
    return int(std::count_if(log.begin(), log.end(), [&](auto& e) {
      return e.level == level && e.message.find(text) != std::string::npos;
    }));
  }

  // A 20 x 20 m floor with its top at y = 0. Changes to it take effect at the next Build.
  NavigationTests::Blocks blocks = NavigationTests::Blocks().Floor(-10, 10, -10, 10);
  TestKit::TestWorld tw{GRAVEMOOR_FIXTURES};
  Engine::NavigationSystem* nav = nullptr;
  // Not owned: they point into the loaded level and are refilled by each Build.
  std::vector<NavMeshAgent*> agents;

 private:
  // Must stay declared before cache_, whose initialiser reads its path. Members are destroyed in
  // reverse, so the variable is restored before the folder object goes.
  TestKit::TempDir dir_;
  TestKit::ScopedEnv cache_;
  size_t logCursor_ = 0;
};

TEST_F(Agents, WalksAroundAWallToReachItsDestination) {
  // The wall runs from the west edge to x = 5, so the only way across z = 0 is the gap between x =
  // 5 and 10.
  blocks.Wall(-10, 0, 5, 0);
  Build({{-5, 0, -5}});
  agents[0]->SetDestination({-5, 0, 5});
  float furthestEast = -10;
  for (int frame = 0; frame < 60 * 15 && agents[0]->RemainingDistance() > 0; ++frame) {
    tw.Step();
    const Vector3 p = At(0);
    furthestEast = std::max(furthestEast, p.x);
    // Close to the wall's line the agent has to be east of the wall's end; any smaller x would
    // mean it went through.
    if (std::fabs(p.z) < 0.3f) {
      ASSERT_GT(p.x, 5) << "walked through the wall at frame " << frame;
    }
  }
  EXPECT_GT(furthestEast, 5);
  EXPECT_LT(Flat(At(0), {-5, 0, 5}), 0.1f);
  EXPECT_LT(agents[0]->RemainingDistance(), 0.1f);
  EXPECT_NEAR(At(0).y, 0, 0.25f);
}

TEST_F(Agents, HaltsWithinItsStoppingDistanceFacingTheWayItWalked) {
  Build({{0, 0, -6}});
  NavMeshAgent& demon = *agents[0];
  demon.stoppingDistance = 2;
  demon.SetDestination({0, 0, 6});
  ASSERT_GT(WalkUntilArrived(demon, 10), 0);
  // Arrival is noticed while the agent may still be moving, so it gets a second to come to rest.
  tw.RunFor(1);
  EXPECT_LE(demon.RemainingDistance(), 2.05f);
  // The lower bound shows that it did not coast on towards the target. The facing check below
  // allows about 18 degrees off straight ahead, as cos 18 is roughly 0.95.
  EXPECT_GT(Flat(At(0), {0, 0, 6}), 1.6f);
  EXPECT_LT(demon.Velocity().Magnitude(), 0.1f);
  EXPECT_GT(Vector3::Dot(demon.transform().Forward(), Vector3::Forward()), 0.95f);
}

// The path is not ready until the next step. If the distance read 0 in between, code that polls
// for arrival would believe the agent was already there.
TEST_F(Agents, AFreshDestinationNeverReadsAsArrived) {
  Build({{0, 0, 0}});
  NavMeshAgent& demon = *agents[0];
  demon.stoppingDistance = 0.5f;
  demon.SetDestination({0, 0, 8});
  EXPECT_TRUE(demon.PathPending());
  EXPECT_FALSE(demon.RemainingDistance() <= demon.stoppingDistance);
  tw.Step();
  EXPECT_FALSE(demon.PathPending());
  EXPECT_TRUE(demon.HasPath());
  EXPECT_NEAR(demon.RemainingDistance(), 8, 0.3f);
}

TEST_F(Agents, StopsWhenToldAndWalksOnWhenReleased) {
  Build({{0, 0, -8}});
  NavMeshAgent& demon = *agents[0];
  demon.SetDestination({0, 0, 8});
  tw.RunFor(1);
  demon.isStopped = true;
  // Time to brake before the resting position is sampled.
  tw.RunFor(1);
  const Vector3 held = At(0);
  tw.RunFor(1);
  EXPECT_LT(Flat(At(0), held), 0.01f);
  EXPECT_LT(demon.Velocity().Magnitude(), 0.01f);
  // Stopping keeps the path: most of the 16 m is still ahead, and clearing the flag is enough to
  // go on without a new destination.
  EXPECT_GT(demon.RemainingDistance(), 5);
  demon.isStopped = false;
  EXPECT_GT(WalkUntilArrived(demon, 10), 0);
  EXPECT_LT(Flat(At(0), {0, 0, 8}), 0.1f);
}

TEST_F(Agents, SpeedZeroHoldsStillAndSpeedCanChangeOnTheWay) {
  Build({{0, 0, -8}});
  NavMeshAgent& demon = *agents[0];
  demon.speed = 0;
  demon.SetDestination({0, 0, 8});
  tw.RunFor(2);
  EXPECT_LT(Flat(At(0), {0, 0, -8}), 0.01f);
  demon.speed = 1;
  tw.RunFor(2);
  // Reaching 1 m/s at 8 m/s^2 takes 1/8 s and covers 1/16 m instead of 1/8 m, so z should be about
  // -6.06.
  EXPECT_NEAR(At(0).z, -8 + 2 * 1 - 1.0f / 16, 0.15f);  // 1/16 m lost speeding up at 8 m/s^2
  demon.speed = 3.5f;
  EXPECT_GT(WalkUntilArrived(demon, 10), 0);
}

TEST_F(Agents, TwoAgentsCrossWithoutOverlapping) {
  // They start on one line and swap places, so without avoidance they would meet head-on at the
  // centre.
  Build({{-6, 0, 0}, {6, 0, 0}});
  agents[0]->SetDestination({6, 0, 0});
  agents[1]->SetDestination({-6, 0, 0});
  float closest = 100;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    tw.Step();
    closest = std::min(closest, Flat(At(0), At(1)));
  }
  EXPECT_GT(closest, 0.7f);  // two radii of 0.4, less a little give of the crowd
  EXPECT_LT(Flat(At(0), {6, 0, 0}), 0.3f);
  EXPECT_LT(Flat(At(1), {-6, 0, 0}), 0.3f);
}

TEST_F(Agents, ADestinationOffTheMeshBecomesTheNearestReachablePoint) {
  struct Case {
    const char* name;
    Vector3 target;
    Vector3 reached;
  };
  const Case cases[] = {
      {"past the floor's edge", {13, 0, 0}, {9.6f, 0, 0}},
      {"inside a pillar", {-5, 0, -0.2f}, {-5, 0, -1.4f}},
      {"on a platform out of reach", {14, 0, 6}, {9.6f, 0, 6}},
  };
  // The pillar covers z from -1 to 1, so with a radius of 0.4 the nearest standing point is z =
  // -1.4. The platform is level with the floor but starts 2 m beyond its edge at x = 10, which
  // leaves x = 9.6 as the closest the agent can get.
  blocks.Add({-5, 1.5f, 0}, {2, 3, 2}).Floor(12, 16, 4, 8);
  for (const Case& c : cases) {
    Build({{0, 0, -6}});
    agents[0]->SetDestination(c.target);
    EXPECT_GT(WalkUntilArrived(*agents[0], 20), 0) << c.name;
    EXPECT_LT(Flat(At(0), c.reached), 0.35f) << c.name;
    // Destination() gives back the point moved onto the mesh, not the one asked for.
    EXPECT_LT(Flat(agents[0]->Destination(), c.reached), 0.35f) << c.name;
  }
}

TEST_F(Agents, ADestinationFarFromAnyGroundStopsTheAgentWhereItIs) {
  Build({{0, 0, -8}});
  agents[0]->SetDestination({0, 0, 8});
  tw.RunFor(1);
  // Nothing walkable lies near a point 50 m up. The failed request also ends the walk already
  // under way, and the distance then reads 0.
  agents[0]->SetDestination({0, 50, 0});
  tw.RunFor(1);
  const Vector3 held = At(0);
  tw.RunFor(1);
  EXPECT_LT(Flat(At(0), held), 0.01f);
  EXPECT_FALSE(agents[0]->HasPath());
  EXPECT_EQ(agents[0]->RemainingDistance(), 0);
}

TEST_F(Agents, DoorsTheGameMovesHoldAgentsWhileShutButDoNotCloseTheirDoorways) {
  struct Case {
    const char* door;
    nlohmann::json components;
    bool moves;  // left out of the mesh, so opening it lets the agent through
  };
  const nlohmann::json box = {{"kind", "BoxCollider"}, {"fields", {{"size", {2, 3, 0.2}}}}};
  const Case cases[] = {
      {"a fixed panel", nlohmann::json::array({box}), false},  // {box} alone would copy the box
      {"a kinematic door", {box, {{"kind", "Rigidbody"}, {"fields", {{"isKinematic", true}}}}}, true},
      {"an animated door", {box, {{"kind", "Animation"}}}, true},
  };
  // The two walls leave a doorway from x = -1 to 1, which the 2 m wide door fills exactly.
  blocks.Wall(-10, 0, -1, 0).Wall(1, 0, 10, 0);
  for (const Case& c : cases) {
    Build({{0, 0, -5}}, {{{"name", "door"}, {"position", {0, 1.5, 0}}, {"components", c.components}}});
    agents[0]->SetDestination({0, 0, 5});
    tw.Step(240);
    EXPECT_LT(At(0).z, 0) << c.door << ": shut, it holds the agent on its side";
    // Turned by 90 degrees, the panel runs along z from 0.1 to 2.1 at x = 1.9, clear of the
    // doorway.
    tw.Find("door")->transform().SetPosition({1.9f, 1.5f, 1.1f});  // swung open, out of the way
    tw.Find("door")->transform().SetEulerAngles({0, 90, 0});
    // Behind the fixed panel the destination becomes a point on the agent's own side, so it can
    // read as arrived without crossing; z > 4 tells the two apart. Moving that panel does not open
    // the mesh. The walk has to be evaluated before the position.
    EXPECT_EQ(WalkUntilArrived(*agents[0], 10) >= 0 && At(0).z > 4, c.moves) << c.door;
  }
}

TEST_F(Agents, ADemonWithItsOwnColliderAndKinematicBodyWalksFreely) {
  Build({}, {{{"name", "demon"},
              {"position", {0, 0, -5}},
              {"components",
               {{{"kind", "NavMeshAgent"}},
                {{"kind", "CapsuleCollider"}, {"fields", {{"center", {0, 1, 0}}, {"radius", 0.4}}}},
                {{"kind", "Rigidbody"}, {"fields", {{"isKinematic", true}}}}}}}});
  auto* demon = tw.Find("demon")->GetComponent<NavMeshAgent>();
  EXPECT_LT(Flat(demon->transform().Position(), {0, 0, -5}), 0.01f);  // no hole baked where it stood
  demon->SetDestination({0, 0, 5});
  EXPECT_GT(WalkUntilArrived(*demon, 10), 0);
  EXPECT_LT(Flat(demon->transform().Position(), {0, 0, 5}), 0.1f);
}

TEST_F(Agents, ADisabledAgentStaysWhereItIs) {
  Build({{0, 0, -5}});
  NavMeshAgent& demon = *agents[0];
  demon.SetEnabled(false);
  // A destination given while disabled is kept: it must not read as arrived, and the agent follows
  // it once enabled.
  demon.SetDestination({0, 0, 5});
  tw.RunFor(2);
  EXPECT_LT(Flat(At(0), {0, 0, -5}), 0.01f);
  EXPECT_FALSE(demon.RemainingDistance() <= demon.stoppingDistance);
  demon.SetEnabled(true);
  EXPECT_GT(WalkUntilArrived(demon, 10), 0);
  EXPECT_LT(Flat(At(0), {0, 0, 5}), 0.1f);
}

TEST_F(Agents, TimeScaleZeroHoldsEveryAgent) {
  Build({{0, 0, -8}, {3, 0, -8}});
  for (auto* a : agents) a->SetDestination(a->transform().Position() + Vector3{0, 0, 16});
  tw.RunFor(1);
  const Vector3 a = At(0), b = At(1);
  // Frames go on but game time stands still, so the positions are compared exactly. The scale has
  // to return to 1 before the agents can move again.
  Time::SetTimeScale(0);
  tw.RunFor(2);
  EXPECT_EQ(At(0), a);
  EXPECT_EQ(At(1), b);
  Time::SetTimeScale(1);
  tw.RunFor(1);
  EXPECT_GT(Flat(At(0), a), 2);
}

TEST_F(Agents, AnAgentCreatedFromATemplateJoinsTheCrowdAndLeavesWhenRemoved) {
  Build({{0, 0, 0}});
  NavMeshAgent& spawned = Spawn({-6, 0, -6});
  GameObject& copy = spawned.gameObject();
  spawned.SetDestination({-6, 0, 6});
  EXPECT_GT(WalkUntilArrived(spawned, 10), 0);
  EXPECT_LT(Flat(copy.transform().Position(), {-6, 0, 6}), 0.6f);

  // Counts the agents the navigation system itself reports, which shows whether a removed object
  // has left the crowd too.
  auto agentsInDump = [&] {
    nlohmann::json dump;
    nav->Dump(tw.world(), dump);
    return dump["navigation"]["agents"].size();
  };
  EXPECT_EQ(agentsInDump(), 2u);
  Destroy(copy);
  // The removal is only looked for after a step has run.
  tw.Step();
  EXPECT_EQ(agentsInDump(), 1u);
  agents[0]->SetDestination({-6, 0, 6});
  EXPECT_GT(WalkUntilArrived(*agents[0], 10), 0);
}

TEST_F(Agents, ALevelWithoutAgentsBakesWhenTheFirstOneAppears) {
  blocks.Wall(-10, 0, 5, 0);
  // With no agent in the level, the mesh has to be ready for the one spawned afterwards, and it
  // must include the wall.
  Build({});
  NavMeshAgent& spawned = Spawn({-5, 0, -5});
  spawned.SetDestination({-5, 0, 5});
  EXPECT_GT(WalkUntilArrived(spawned, 15), 0);
  EXPECT_LT(Flat(spawned.transform().Position(), {-5, 0, 5}), 0.6f);
}

TEST_F(Agents, WarpMovesTheAgentAtOnceAndDropsItsPath) {
  Build({{0, 0, -5}});
  NavMeshAgent& demon = *agents[0];
  demon.SetDestination({0, 0, 5});
  tw.RunFor(0.5f);
  demon.Warp({6, 0, 6});
  // Exact, and before any step: the warp does not wait for the next frame.
  EXPECT_EQ(At(0), (Vector3{6, 0, 6}));
  EXPECT_FALSE(demon.HasPath());
  tw.RunFor(1);
  EXPECT_LT(Flat(At(0), {6, 0, 6}), 0.01f);
  demon.SetDestination({6, 0, 0});
  EXPECT_GT(WalkUntilArrived(demon, 10), 0);
}

TEST_F(Agents, AnObjectMovedByCodeWalksOnFromWhereItWasPut) {
  Build({{0, 0, -5}});
  NavMeshAgent& demon = *agents[0];
  demon.SetDestination({0, 0, 5});
  tw.RunFor(0.5f);
  // Unlike Warp, setting the position keeps the destination. The agent must neither be pulled back
  // to its old place nor forget where it was going.
  demon.transform().SetPosition({-7, 0, 0});
  tw.Step();
  EXPECT_LT(Flat(At(0), {-7, 0, 0}), 0.1f);
  EXPECT_GT(WalkUntilArrived(demon, 10), 0);
  EXPECT_LT(Flat(At(0), {0, 0, 5}), 0.1f);
}

TEST_F(Agents, FindsItsWayThroughTheDoorwaysOfTheRooms) {
  // Replaces the default floor instead of adding to it. The route leads from one corner room to
  // the opposite one, through several 2 m doorways.
  blocks = NavigationTests::Blocks().Rooms();
  Build({{-20, 0, -20}});
  agents[0]->SetDestination({20, 0, 20});
  EXPECT_GT(WalkUntilArrived(*agents[0], 40), 0);
  EXPECT_LT(Flat(At(0), {20, 0, 20}), 0.1f);
}

TEST_F(Agents, APatrollingCrowdStaysOnTheFloorInsideTheWallsAndApart) {
  blocks = NavigationTests::Blocks().Rooms();
  std::vector<Vector3> places;
  // Eight columns 7 m apart and five rows 12 m apart, so x runs from -25 to 24 and z from -25 to
  // 23.
  for (int i = 0; i < 40; ++i) places.push_back({-25.0f + float(i % 8) * 7, 0, -25.0f + float(i / 8) * 12});
  Build(places);
  const Vector3 points[] = {{-20, 0, -20}, {0, 0, 0}, {20, 0, 20}, {20, 0, -20}, {-20, 0, 20}};
  float closest = 100;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    // The next point depends on both the agent's index and the frame, which spreads the crowd over
    // the five points yet repeats exactly from run to run.
    for (size_t i = 0; i < agents.size(); ++i)
      if (agents[i]->RemainingDistance() <= 0.5f) agents[i]->SetDestination(points[(i + size_t(frame)) % 5]);
    tw.Step();
    for (size_t i = 0; i < agents.size(); ++i) {
      const Vector3 p = At(int(i));
      // The outer walls are centred on 30 and 0.3 m thick, so their inner faces are at 29.85.
      ASSERT_LT(std::max(std::fabs(p.x), std::fabs(p.z)), 29.8f) << "agent " << i << " left the level";
      ASSERT_NEAR(p.y, 0, 0.25f) << "agent " << i;
      for (size_t j = 0; j < i; ++j) closest = std::min(closest, Flat(p, At(int(j))));
    }
  }
  EXPECT_GT(closest, 0.5f);
}

TEST_F(Agents, ALevelWithoutWalkableGroundWarnsOnceAndItsAgentsStayPut) {
  // No floor at all, and the top of a wall 0.3 m thick is too narrow for an agent of radius 0.4.
  blocks = NavigationTests::Blocks().Wall(-5, 0, 5, 0);
  Build({{0, 0, -2}, {1, 0, -2}});
  const auto log = Log();
  EXPECT_EQ(Count(log, LogLevel::Warning, "no walkable ground"), 1);
  // The wider search shows that the two agents do not each add a navigation warning of their own.
  EXPECT_EQ(Count(log, LogLevel::Warning, "navigation"), 1);
  agents[0]->SetDestination({0, 0, 4});
  tw.RunFor(1);
  EXPECT_EQ(At(0), (Vector3{0, 0, -2}));
}

TEST_F(Agents, TheBakedMeshIsCachedAndRebakedWhenGeometryChangesOrTheFileIsDamaged) {
  Build({{0, 0, -5}});
  EXPECT_FALSE(nav->LastBake().fromCache);
  // Every Build below loads under the same level name, so this one file is reused, rewritten and
  // damaged in turn.
  const auto file = Engine::NavMeshCacheFile(tw.world().ActiveLevelName());
  ASSERT_TRUE(std::filesystem::exists(file));

  Build({{0, 0, -5}});
  EXPECT_TRUE(nav->LastBake().fromCache);

  // Changed geometry must not be served the old mesh, although the file is there.
  blocks.Wall(-10, 0, 5, 0);
  Build({{0, 0, -5}});
  EXPECT_FALSE(nav->LastBake().fromCache);
  Build({{0, 0, -5}});
  EXPECT_TRUE(nav->LastBake().fromCache);

  // Half a file stands for an interrupted write. It must be noticed, reported once and replaced,
  // as the last Build shows by reading from the cache again.
  std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
  Log();
  Build({{0, 0, -5}});
  EXPECT_FALSE(nav->LastBake().fromCache);
  EXPECT_EQ(Count(Log(), LogLevel::Warning, "damaged"), 1);
  agents[0]->SetDestination({0, 0, 5});
  EXPECT_GT(WalkUntilArrived(*agents[0], 15), 0);  // around the new wall
  Build({{0, 0, -5}});
  EXPECT_TRUE(nav->LastBake().fromCache);
}

TEST_F(Agents, ACacheThatCannotBeWrittenOnlyWarns) {
  TestKit::TempDir dir;
  // An ordinary file where the cache folder should be, so nothing can be created beneath it. The
  // inner variable setting ends with the test body, before the fixture's own is undone.
  const auto blocker = dir.path() / "not-a-folder";
  std::ofstream(blocker) << "x";
  TestKit::ScopedEnv cache("XDG_CACHE_HOME", blocker.string());
  Log();
  Build({{0, 0, -5}});
  EXPECT_EQ(Count(Log(), LogLevel::Warning, "baked again next time"), 1);
  agents[0]->SetDestination({0, 0, 5});
  EXPECT_GT(WalkUntilArrived(*agents[0], 10), 0);
}

TEST_F(Agents, TheLevelsSettingsShapeTheMeshAndBadOnesFallBackWithAnError) {
  struct Case {
    float radius;
    float closestToEdge;
    int errors;
  };
  // A radius of 1 stops the agent at x = 9. The radius of -1 is refused with one error and 0.4 is
  // used instead, which gives 9.6; the tolerance of 0.25 keeps the two results distinct.
  for (const Case c : {Case{1.0f, 1.0f, 0}, Case{-1.0f, 0.4f, 1}}) {
    Log();
    Build({{0, 0, 0}}, {{{"name", "settings"},
                         {"components", {{{"kind", "NavMeshSettings"}, {"fields", {{"agentRadius", c.radius}}}}}}}});
    EXPECT_EQ(Count(Log(), LogLevel::Error, "NavMeshSettings on 'settings': agentRadius"), c.errors);
    // Beyond the floor's edge at x = 10, so the agent walks as close to the edge as the radius
    // allows.
    agents[0]->SetDestination({12, 0, 0});
    tw.RunFor(6);
    EXPECT_NEAR(At(0).x, 10 - c.closestToEdge, 0.25f) << "radius " << c.radius;
  }
}

}  // namespace
