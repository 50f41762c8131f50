// A played minute of the sandbox as the player hears it, from the loopback mix: the walk into
// the parlour, then standing there while the storm, the house and the demons go on.
#include <gtest/gtest.h>

#include <cmath>

#include "Loudness.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/sound/SoundSystem.h"
#include "testkit/TestWorld.h"

namespace {

TEST(SandboxMix, APlayedMinuteIsWithinItsLoudnessAndNeverPassesMinusOneDecibel) {
  TestKit::TestWorld tw;
  ASSERT_TRUE(tw.LoadFile("sandbox")) << tw.LastError();
  std::string error;
  auto script = Engine::InputScript::Load(std::string(GRAVEMOOR_FIXTURES) + "/parlour_tour.json", error);
  ASSERT_TRUE(script) << error;
  tw.world().Service<Engine::InputSystem>()->Play(std::move(*script));
  std::vector<float> mix;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    tw.Step();
    auto samples = tw.world().Service<Engine::SoundSystem>()->LastSamples();
    mix.insert(mix.end(), samples.begin(), samples.end());
  }
  double lufs = Loudness::Integrated(mix, 2, Engine::SoundSystem::SampleRate());
  float peak = Loudness::Peak(mix);
  RecordProperty("integratedLufs", std::to_string(lufs));
  RecordProperty("peakDbfs", std::to_string(20 * std::log10(peak)));
  EXPECT_GE(lufs, -30);
  EXPECT_LE(lufs, -18);
  EXPECT_LE(peak, 0.8913f);
}

}  // namespace
