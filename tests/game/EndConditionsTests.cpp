// The time limit and the goal (fixtures/end_conditions.json: a countdown line with its
// game-over screen, a goal zone with its win screen, a player body with a child collider
// and a crate, both floating above the zone until a case lets one fall).
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/scene/LogSink.h"
#include "menu/Timer.h"
#include "menu/YouWin.h"
#include "platform/Physics.h"
#include "platform/UI.h"
#include "testkit/TestWorld.h"

using namespace Platform;

namespace {

class EndConditions : public ::testing::Test {
 protected:
  // Loads the fixture after `patch` and runs its first frame.
  void Load(const std::function<void(nlohmann::json&)>& patch = {}, float dt = 1.0f / 60) {
    std::ifstream file(std::string(GRAVEMOOR_FIXTURES) + "/end_conditions.json");
    nlohmann::json level = nlohmann::json::parse(file);
    if (patch) patch(level);
    ASSERT_TRUE(tw.Load(level.dump())) << tw.LastError();
    tw.Step(1, dt);
  }
  std::string Line() { return tw.Find("Line")->GetComponent<Text>()->text; }
  bool Shown(const char* name) { return tw.Find(name)->ActiveSelf(); }
  ::Timer& Clock() { return *FindObjectOfType<::Timer>(); }
  ::YouWin& Goal() { return *FindObjectOfType<::YouWin>(); }

  TestKit::TestWorld tw;
};

nlohmann::json& Components(nlohmann::json& level, const std::string& name) {
  for (auto& o : level["objects"])
    if (o["name"] == name) return o["components"];
  throw std::runtime_error("no " + name);
}

TEST_F(EndConditions, TheLineShowsMinutesAndSecondsLeftFromTheFirstFrame) {
  struct Case {
    float authored;  // timeRemaining; the first frame takes 1/60 s off before showing it
    const char* shown;
  } cases[] = {{3600, "59:59"}, {3600 + 1.0f / 60, "60:00"}, {61.5f + 1.0f / 60, "01:01"},
               {9.9f + 1.0f / 60, "00:09"}, {0.5f / 60, "00:00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    Load([&](nlohmann::json& level) { Components(level, "Screen")[1]["fields"]["timeRemaining"] = c.authored; });
    EXPECT_EQ(Line(), c.shown);
    EXPECT_FALSE(Shown("TimeUp"));  // authored shown, hidden at start
  }
  // The last case ran out in its first frame, without going below zero and tripping the
  // field's guard: the next frame ends the countdown, and nothing is logged.
  EXPECT_EQ(Clock().timeRemaining, 0);
  size_t cursor = 0;
  Engine::LogSink::Since(cursor);
  tw.Step(2);
  EXPECT_TRUE(Shown("TimeUp"));
  EXPECT_EQ(Line(), "00:00");
  EXPECT_TRUE(Clock().isGameOver);
  EXPECT_TRUE(Engine::LogSink::Since(cursor).empty());
}

TEST_F(EndConditions, AfterAnHourBothScreensComeUpAndPausingStopsBothClocks) {
  Load();
  EXPECT_EQ(Line(), "59:59");
  Time::SetTimeScale(0);
  tw.Step(600);
  EXPECT_EQ(Line(), "59:59");
  EXPECT_NEAR(Goal().gameTime, 3600 - 1.0f / 60, 1e-3f);
  Time::SetTimeScale(1);

  tw.Step(7198, 0.5f);  // 3599 s and a frame
  EXPECT_EQ(Line(), "00:00");
  EXPECT_FALSE(Shown("TimeUp"));
  EXPECT_FALSE(Shown("Won"));
  tw.Step(3, 0.5f);
  EXPECT_TRUE(Shown("TimeUp"));
  EXPECT_TRUE(Shown("Won"));
  EXPECT_EQ(Line(), "00:00");
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0);
  tw.Step(60);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0);
}

// A survival clock with less than a frame left wins in that frame, at zero, without going
// below it and tripping its field's guard: nothing is logged.
TEST_F(EndConditions, TheGoalsClockRunsOutAtZeroWithoutAWarning) {
  Load([](nlohmann::json& level) {
    for (auto& c : Components(level, "Goal"))
      if (c["kind"] == "YouWin") c["fields"]["gameTime"] = 0.5f / 60;
  });
  size_t cursor = 0;
  Engine::LogSink::Since(cursor);
  tw.Step(2);
  EXPECT_EQ(Goal().gameTime, 0);
  EXPECT_TRUE(Goal().hasWon);
  EXPECT_TRUE(Engine::LogSink::Since(cursor).empty());
}

TEST_F(EndConditions, OnlyThePlayersOwnColliderEntersTheGoal) {
  struct Case {
    const char* name;
    std::function<void(nlohmann::json&)> patch;
    bool wins;
  } cases[] = {
      {"the player falls into the zone", [](nlohmann::json& level) {
         Components(level, "Player")[1]["fields"]["useGravity"] = true;
       }, true},
      {"only a child's collider enters", [](nlohmann::json& level) {
         auto& player = Components(level, "Player");
         player.erase(player.begin());  // the hand alone is the body's collider
         player[0]["fields"]["useGravity"] = true;
       }, false},
      {"another body falls in", [](nlohmann::json& level) {
         Components(level, "Crate")[1]["fields"]["useGravity"] = true;
       }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.patch);
    tw.Step(120);
    EXPECT_EQ(Shown("Won"), c.wins);
    EXPECT_EQ(Goal().hasWon, c.wins);
    EXPECT_FLOAT_EQ(Time::TimeScale(), c.wins ? 0 : 1);
    if (c.wins) {  // frozen: neither clock moves on
      std::string line = Line();
      float left = Goal().gameTime;
      tw.Step(120);
      EXPECT_EQ(Line(), line);
      EXPECT_FLOAT_EQ(Goal().gameTime, left);
    }
    Time::SetTimeScale(1);
  }
}

}  // namespace
