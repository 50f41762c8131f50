#include <gtest/gtest.h>

#include "core/GameContext.h"
#include "demons/DemonScript.h"
#include "demons/EnemySpawnerScript.h"
#include "game/Arena.h"

using namespace Platform;
using namespace Gravemoor;
using GameTests::Arena;
using nlohmann::json;

namespace {

// Two spawn points far enough from the player (at the origin) that no demon comes for them.
Arena WithSpawner(json fields) {
  return Arena([&](json& level) {
    for (auto [id, x] : {std::pair{"P1", 18}, {"P2", 24}})
      level["objects"].push_back({{"id", id}, {"name", id}, {"position", {x, 0, 20}}});
    fields.update({{"Points_Demon", {"P1", "P2"}}, {"DemonPrefab", "prefabs/demon.json"}});
    level["objects"].push_back(
        {{"name", "Spawner"}, {"components", {{{"kind", "EnemySpawnerScript"}, {"fields", fields}}}}});
  });
}

EnemySpawnerScript& Spawner() { return *Game().spawner; }

int Alive() { return int(FindObjectsOfType<DemonScript>().size()); }

TEST(Spawner, WithNoPeriodCreatesOneDemonPerFrameUpToTheMaximumWithItsBody) {
  Arena tw = WithSpawner({{"EnemyTypeToSpawn", "Walking"}});
  for (int frame = 1; frame <= 5; ++frame) {
    tw.Tick();
    EXPECT_EQ(Spawner().Demons.size(), size_t(std::min(frame, 3)));
  }
  EXPECT_FALSE(tw.Find("P1")->ActiveSelf());  // the points are invisible markers
  EXPECT_FALSE(tw.Find("P2")->ActiveSelf());
  tw.Run(0.2f);
  for (auto* demon : FindObjectsOfType<DemonScript>()) {
    EXPECT_EQ(demon->enemyType, EnemyType::Walking);
    EXPECT_EQ(demon->animator->controller, demon->walkingAnimatorController);
    Vector3 p = demon->transform().Position();
    EXPECT_TRUE(std::abs(p.x - 18) < 0.1f || std::abs(p.x - 24) < 0.1f) << p.x;
  }
}

TEST(Spawner, SwitchedOffCreatesNone) {
  Arena tw = WithSpawner({{"canSpawn", false}});
  tw.Run(3);
  EXPECT_EQ(Alive(), 0);
}

TEST(Spawner, CreatesOnePerPeriodAndReplacesTheDeadAtTheFirstCheckAfterTheirRemoval) {
  Arena tw = WithSpawner({{"EnemyBornPeriod", 10}});
  // Checks fall at the first frame past each 10 s after the last one: 10, 20, 30... seconds.
  struct { float at; int alive; } counts[] = {{9.9f, 0}, {10.1f, 1}, {19.9f, 1}, {20.2f, 2}, {30.2f, 3}, {35, 3}};
  for (auto& c : counts) {
    tw.Run(c.at - Time::Clock());
    EXPECT_EQ(Alive(), c.alive) << c.at;
  }
  // Dead at 35 s, removed at 38 s: replaced at the 40 s check.
  FindObjectsOfType<DemonScript>()[0]->GetDamageByPistolOrBaseBallStick(500);
  tw.Run(3.1f);
  EXPECT_EQ(Alive(), 2);
  tw.Run(2.2f);
  EXPECT_EQ(Alive(), 3);
  // Dead at 48 s, removed at 51 s: the 50 s check still counts it; the 60 s one replaces it.
  tw.Run(48 - Time::Clock());
  FindObjectsOfType<DemonScript>()[0]->GetDamageByPistolOrBaseBallStick(500);
  tw.Run(3.1f);
  EXPECT_EQ(Alive(), 2);
  EXPECT_EQ(Spawner().Demons.size(), 3u);  // the removed one is forgotten only at a check
  tw.Run(60.2f - Time::Clock());
  EXPECT_EQ(Alive(), 3);
  EXPECT_EQ(Spawner().Demons.size(), 3u);
}

// A house woken by the route: nothing before it is woken, nor before the quiet start and one
// period have passed since the level started; then one per period again.
TEST(Spawner, WokenLateStillWaitsOutTheQuietStart) {
  Arena tw = WithSpawner({{"EnemyBornPeriod", 10}, {"FirstDemonAfter", 20}, {"canSpawn", false}});
  tw.Run(5);
  Spawner().StartSpawning();
  struct { float at; int alive; } counts[] = {{29.9f, 0}, {30.1f, 1}, {39.9f, 1}, {40.2f, 2}};
  for (auto& c : counts) {
    tw.Run(c.at - Time::Clock());
    EXPECT_EQ(Alive(), c.alive) << c.at;
  }
  Spawner().SetEnemyBornPeriod(2);
  Spawner().SetMaxDemonCountAlive(3);
  tw.Run(2.2f);
  EXPECT_EQ(Alive(), 3);
}

}  // namespace
