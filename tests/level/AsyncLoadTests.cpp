// Loading in the background: the current level runs on until the new one is ready and
// allowed; a level that fails to load leaves the current one in place.
#include <chrono>
#include <thread>

#include "LevelKinds.h"

namespace LevelTests {
namespace {

// Steps frames until `done` holds; the parse runs on its own thread, so give it time.
template <class F>
bool StepUntil(TestKit::TestWorld& tw, F&& done) {
  for (int i = 0; i < 500 && !done(); ++i) {
    tw.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}

TEST_F(LevelTest, ABackgroundLoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
  ASSERT_TRUE(tw.LoadFile("Start")) << tw.LastError();
  LevelLoad load = Levels::LoadAsync("Crypt");
  load.SetAllowActivation(false);
  ASSERT_TRUE(StepUntil(tw, [&] { return load.Progress() >= 0.9f; }));
  tw.Step(30);
  EXPECT_FLOAT_EQ(load.Progress(), 0.9f);
  EXPECT_FALSE(load.IsDone());
  EXPECT_NE(tw.Find("Gate"), nullptr) << "the menu level is still running";
  EXPECT_EQ(tw.Find("Coffin"), nullptr);

  load.SetAllowActivation(true);
  tw.Step();
  EXPECT_TRUE(load.IsDone());
  EXPECT_FLOAT_EQ(load.Progress(), 1);
  EXPECT_TRUE(load.Error().empty());
  EXPECT_EQ(tw.Find("Gate"), nullptr);
  EXPECT_FLOAT_EQ(Get<Lamp>("Coffin").Intensity, 0.25f);
  EXPECT_NE(tw.Find("Crypt Demon/Eye"), nullptr);
  EXPECT_EQ(Levels::ActiveName(), "Crypt");
  EXPECT_EQ(Levels::ActiveIndex(), 1);
}

TEST_F(LevelTest, ABackgroundLoadThatFailsReportsAndKeepsTheLevel) {
  ASSERT_TRUE(tw.LoadFile("Start")) << tw.LastError();
  for (auto bad : {"levels/Broken.json", "Nowhere"}) {
    LevelLoad load = Levels::LoadAsync(bad);
    ASSERT_TRUE(StepUntil(tw, [&] { return load.IsDone(); })) << bad;
    EXPECT_NE(load.Error(), "") << bad;
    EXPECT_NE(tw.Find("Gate"), nullptr) << bad;
    EXPECT_EQ(Levels::ActiveName(), "Start");
  }
  LevelLoad load = Levels::LoadAsync("levels/Broken.json");
  StepUntil(tw, [&] { return load.IsDone(); });
  EXPECT_EQ(load.Error(), "levels/Broken.json: /objects/0/components/0/fields/Intensity: expected a number, found a string");
}

}  // namespace
}  // namespace LevelTests
