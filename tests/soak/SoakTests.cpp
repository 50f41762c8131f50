// Five minutes of game time in the game's first level with a restless player: walking,
// sprinting, jumping, crouching and turning on a seeded schedule. Memory must stay flat
// after the first minute (nothing may pile up frame after frame) and the log must hold
// no error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <random>

#include "core/GameContext.h"
#include "demons/EnemySpawnerScript.h"
#include "engine/input/InputState.h"
#include "engine/scene/LogSink.h"
#include "testkit/TestWorld.h"

namespace {

using Platform::KeyCode;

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

long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Holds a random set of the player's keys for a random while, and turns now and then.
class RestlessPlayer {
 public:
  explicit RestlessPlayer(TestKit::TestWorld& tw) : tw_(tw) {}

  void Frame() {
    if (--framesLeft_ > 0) return;
    for (KeyCode key : held_) tw_.Release(key);
    held_.clear();
    for (KeyCode key : {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D, KeyCode::LeftShift, KeyCode::Space,
                        KeyCode::LeftControl})
      if (std::uniform_int_distribution<int>(0, 3)(random_) == 0) held_.push_back(key);
    for (KeyCode key : held_) tw_.Press(key);
    float turn = std::uniform_real_distribution<float>(-400, 400)(random_);
    tw_.input().Push(Engine::InputEvent::MouseMotion({640, 360}, {turn, turn * 0.1f}));
    framesLeft_ = std::uniform_int_distribution<int>(20, 180)(random_);
  }

 private:
  TestKit::TestWorld& tw_;
  std::mt19937 random_{7};
  std::vector<KeyCode> held_;
  int framesLeft_ = 0;
};

TEST(Soak, FiveMinutesInTheHouseKeepMemoryFlatAndTheLogClean) {
  TestKit::TestWorld tw;
  ASSERT_TRUE(tw.LoadFile("sandbox")) << tw.LastError();
  // A demon would catch the wandering player within the first minute and end the walk.
  Gravemoor::Game().spawner->canSpawn = false;
  size_t cursor = 0;
  Engine::LogSink::Since(cursor);
  RestlessPlayer player(tw);
  long afterOneMinute = 0;
  Platform::Transform& body = tw.Find("Player")->transform();
  float walked = 0;
  for (int frame = 1; frame <= 5 * 60 * 60; ++frame) {
    Platform::Vector3 before = body.Position();
    player.Frame();
    tw.Step();
    walked += Platform::Vector3::Distance(before, body.Position());
    if (frame == 60 * 60) afterOneMinute = ResidentKilobytes();
  }
  long growth = ResidentKilobytes() - afterOneMinute;
  if (kAddressSanitizer) growth = 0;  // it holds freed memory back on purpose; LeakSanitizer checks instead
  EXPECT_NEAR(tw.world().Time().unscaledClock, 300, 0.01) << "five minutes of game time ran";
  EXPECT_GT(walked, 100) << "metres the player walked";
  EXPECT_LT(growth, 4 * 1024) << "kilobytes gained over the last four minutes";
  for (const auto& line : Engine::LogSink::Since(cursor))
    EXPECT_NE(line.level, Platform::LogLevel::Error) << "frame " << line.frame << ": " << line.message;
}

}  // namespace
