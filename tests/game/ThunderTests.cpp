// The storm: when thunder comes, how its periods are drawn before and after the hooks that
// quieten and restore it, and the lightning light's flashes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "atmosphere/ThunderManager.h"
#include "game/Heard.h"
#include "platform/Rendering.h"

using namespace Platform;
using Gravemoor::ThunderManager;

namespace {

constexpr float kDt = 0.25f;  // exact in binary: the clock lands exactly on whole seconds

class Thunder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tw.Load(R"({"objects": [
      {"name": "Lightning", "components": [
        {"kind": "Light", "fields": {"type": "Directional", "intensity": 2}},
        {"kind": "AudioSource", "fields": {"playOnAwake": false}},
        {"kind": "ThunderManager", "fields": {"audioSource": "lightning", "ThunderPeriodMin": 2, "ThunderPeriodMax": 2,
          "thunderSounds": ["sounds/thunder.wav", "sounds/thunder_far.wav"]}}], "id": "lightning"}]})"))
        << tw.LastError();
  }
  ThunderManager& Storm() { return *FindObjectOfType<ThunderManager>(); }
  Light& Flash() { return *tw.Find("Lightning")->GetComponent<Light>(); }
  // Steps one frame; true when a thunder started in it.
  bool Rumbles() {
    tw.Step(1, kDt);
    auto started = GameTests::SoundsStarted(tw);
    return std::any_of(started.begin(), started.end(), [](auto& s) { return s.source == "Lightning"; });
  }
  // The clocks of the next `n` thunders.
  std::vector<float> NextThunders(int n) {
    std::vector<float> at;
    for (int frame = 0; frame < 100000 && int(at.size()) < n; ++frame)
      if (Rumbles()) at.push_back(Time::Clock());
    return at;
  }
  TestKit::TestWorld tw;
};

TEST_F(Thunder, TheFirstThunderComesOnlyOnceTheClockIsStrictlyPastItsPeriod) {
  bool sawTwo = false;
  float first = -1;
  while (first < 0 && Time::Clock() < 10) {
    bool rumble = Rumbles();
    if (Time::Clock() == 2.0f) {
      sawTwo = true;
      EXPECT_FALSE(rumble) << "at exactly the period";
    }
    if (rumble) first = Time::Clock();
  }
  EXPECT_TRUE(sawTwo);
  EXPECT_FLOAT_EQ(first, 2.25f);
}

TEST_F(Thunder, PeriodsFollowTheHooksFromTheThunderAfterTheCall) {
  auto gaps = [](const std::vector<float>& at) {
    std::vector<float> g;
    for (size_t i = 1; i < at.size(); ++i) g.push_back(at[i] - at[i - 1]);
    return g;
  };
  auto expectWithin = [](const std::vector<float>& g, float lo, float hi, const char* when) {
    ASSERT_FALSE(g.empty()) << when;
    auto [mn, mx] = std::minmax_element(g.begin(), g.end());
    EXPECT_GE(*mn, lo) << when;
    EXPECT_LE(*mx, hi + kDt) << when;  // a thunder comes on the first frame past its period
    EXPECT_GT(*mx - *mn, (hi - lo) / 3) << when << ": drawn, not fixed";
  };
  std::vector<float> after = NextThunders(12);
  expectWithin(gaps(after), 10, 30, "after the start");
  EXPECT_FLOAT_EQ(Storm().audioSource->volume, 1);

  Storm().DecreaseVolume();
  EXPECT_FLOAT_EQ(Storm().audioSource->volume, 0.15f);
  std::vector<float> quiet = NextThunders(1);  // the period running when it was called
  std::vector<float> rare = NextThunders(8);
  rare.insert(rare.begin(), quiet.front());
  expectWithin(gaps(rare), 30, 60, "after DecreaseVolume");

  Storm().IncreaseVolume();
  EXPECT_FLOAT_EQ(Storm().audioSource->volume, 1);
  std::vector<float> loud = NextThunders(1);
  std::vector<float> again = NextThunders(8);
  again.insert(again.begin(), loud.front());
  expectWithin(gaps(again), 10, 30, "after IncreaseVolume");
}

// With both waits at 0 the light toggles on every frame, `count` times, and ends off.
TEST_F(Thunder, TheLightFlashesThreeToSevenTimesAFrameApartAndEndsOff) {
  ASSERT_TRUE(Flash().Enabled());  // authored on
  std::set<int> lengths;
  for (int thunder = 0; thunder < 10; ++thunder) {
    while (!Rumbles()) {
      if (thunder > 0) { ASSERT_FALSE(Flash().Enabled()) << "between thunders"; }
    }
    bool was = Flash().Enabled();
    int frames = 0;
    while (frames < 20) {
      tw.Step(1, kDt);
      ++frames;
      if (Storm().count == 0) break;
      EXPECT_NE(Flash().Enabled(), was) << "toggled every frame";
      was = Flash().Enabled();
    }
    EXPECT_FALSE(Flash().Enabled()) << "off at the end";
    EXPECT_GE(frames, 3);
    EXPECT_LE(frames, 7);
    lengths.insert(frames);
  }
  EXPECT_GE(lengths.size(), 3u);
}

// Flashes slower than the thunder: a new thunder resets the count while the last one still
// flashes. The older sequence must stop too, and leave the light off.
TEST_F(Thunder, OverlappingFlashesStillEndWithTheLightOff) {
  Storm().anonymousWaitTime = Storm().maxWaitTime = 4;  // up to 28 s of flashing per thunder
  float last = 0;
  int overdue = 0;
  while (Time::Clock() < 600) {
    if (Rumbles()) last = Time::Clock();
    if (Time::Clock() - last > 7 * 4 + 2 * kDt) overdue += Flash().Enabled();
  }
  EXPECT_EQ(overdue, 0) << "frames lit long after the last thunder";
}

}  // namespace

namespace {

TEST(ThunderRoll, TheThunderRollsAwayItsDelayAfterEachCrack) {
  TestKit::TestWorld tw;
  ASSERT_TRUE(tw.Load(R"({"objects": [{"id": "lightning", "name": "Lightning", "components": [
      {"kind": "AudioSource", "fields": {"playOnAwake": false}},
      {"kind": "ThunderManager", "fields": {"audioSource": "lightning", "ThunderPeriodMin": 2, "ThunderPeriodMax": 2,
        "thunderSounds": ["sounds/thunder_near.wav"], "rollSound": "sounds/thunder_roll.wav", "rollDelay": 1.5}}]}]})"))
      << tw.LastError();
  std::vector<std::pair<float, std::string>> heard;
  while (Time::Clock() < 5) {
    tw.Step(1, kDt);
    for (const auto& s : GameTests::SoundsStarted(tw)) heard.push_back({Time::Clock(), s.clip + " " + s.kind});
  }
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].second, "sounds/thunder_near.wav play");
  EXPECT_EQ(heard[1].second, "sounds/thunder_roll.wav oneShot");
  EXPECT_FLOAT_EQ(heard[1].first - heard[0].first, 1.5f);
}

}  // namespace
