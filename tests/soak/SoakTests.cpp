// Five minutes of game time in the game's first level with a restless player: walking,
// sprinting, jumping, crouching and turning on a seeded schedule. Memory must stay flat
// after the first minute (nothing may pile up frame after frame) and the log must hold
// no error.
#include <gtest/gtest.h>

#include "core/GameContext.h"
#include "demons/EnemySpawnerScript.h"
#include "engine/scene/LogSink.h"
#include "testkit/RestlessPlayer.h"
#include "testkit/TestWorld.h"

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define __SANITIZE_ADDRESS__ 1
#endif
#endif
#ifdef __SANITIZE_ADDRESS__
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

TEST(Soak, FiveMinutesInTheHouseKeepMemoryFlatAndTheLogClean) {
  TestKit::TestWorld tw;
  ASSERT_TRUE(tw.LoadFile("sandbox")) << tw.LastError();
  // A demon would catch the wandering player within the first minute and end the walk.
  Gravemoor::Game().spawner->canSpawn = false;
  size_t cursor = 0;
  Engine::LogSink::Since(cursor);
  TestKit::RestlessPlayer player(tw);
  long afterOneMinute = 0;
  Platform::Transform& body = tw.Find("Player")->transform();
  float walked = 0;
  for (int frame = 1; frame <= 5 * 60 * 60; ++frame) {
    Platform::Vector3 before = body.Position();
    player.Frame();
    tw.Step();
    walked += Platform::Vector3::Distance(before, body.Position());
    if (frame == 60 * 60) afterOneMinute = TestKit::ResidentKilobytes();
  }
  long growth = TestKit::ResidentKilobytes() - afterOneMinute;
  if (kAddressSanitizer) growth = 0;  // it holds freed memory back on purpose; LeakSanitizer checks instead
  EXPECT_NEAR(tw.world().Time().unscaledClock, 300, 0.01) << "five minutes of game time ran";
  EXPECT_GT(walked, 100) << "metres the player walked";
  EXPECT_LT(growth, 4 * 1024) << "kilobytes gained over the last four minutes";
  for (const auto& line : Engine::LogSink::Since(cursor))
    EXPECT_NE(line.level, Platform::LogLevel::Error) << "frame " << line.frame << ": " << line.message;
}

}  // namespace
