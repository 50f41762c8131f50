// The clips the build makes: none peaks above -1 dBFS, none stands out in loudness, and the
// generator makes the same bytes every time it runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "Loudness.h"
#include "engine/sound/ClipDecoder.h"
#include "testkit/TestWorld.h"

namespace {

namespace fs = std::filesystem;

const fs::path kClips = fs::path(GRAVEMOOR_CONTENT) / "sounds";

// A directory is listed in no fixed order, so the paths are sorted: the tests go through the
// clips, and report failures, in the same order on each machine.
std::vector<fs::path> Clips() {
  std::vector<fs::path> clips;
  for (const auto& entry : fs::directory_iterator(kClips))
    if (entry.path().extension() == ".wav") clips.push_back(entry.path());
  std::sort(clips.begin(), clips.end());
  return clips;
}

// Dividing by 32768 maps 16-bit samples to the range from -1 up to just under 1: -16384 becomes
// -0.5. A clip that does not load records a failure and gives an empty list, so the loop over the
// other clips goes on.
std::vector<float> Samples(const fs::path& file) {
  std::string error;
  auto clip = Engine::LoadAudioClip(file, error);
  EXPECT_TRUE(clip) << error;
  std::vector<float> samples;
  if (clip)
    for (int16_t s : clip->data->samples) samples.push_back(float(s) / 32768);
  return samples;
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(GeneratedClips, NoClipPeaksAboveMinusOneDecibelFullScale) {
  // Without this count a nearly empty folder would let the loop below pass with little checked.
  ASSERT_GT(Clips().size(), 60u);
  for (const fs::path& file : Clips()) {
    float peak = Loudness::Peak(Samples(file));
    EXPECT_LE(20 * std::log10(peak), -1.0f) << file.filename();
  }
}

TEST(GeneratedClips, EveryClipLiesWithinTheLoudnessOfTheMix) {
  // From the quiet clock in the corner to a pistol shot.
  for (const fs::path& file : Clips()) {
    double lufs = Loudness::Integrated(Samples(file), 1, 44100);
    EXPECT_GE(lufs, -40) << file.filename();
    EXPECT_LE(lufs, -12) << file.filename();
  }
}

TEST(GeneratedClips, TheGeneratorMakesTheSameBytesOnEveryRun) {
  TestKit::TempDir again;
  std::string command = std::string(SOUND_GENERATOR) + " " + again.path().string() + " " + SOUND_NORMALISE;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  // A clip the second run did not write reads as empty and so differs. Comparing inside
  // EXPECT_TRUE keeps the raw bytes out of the failure message.
  for (const fs::path& file : Clips())
    EXPECT_TRUE(Bytes(file) == Bytes(again.path() / file.filename())) << file.filename();
}

}  // namespace
