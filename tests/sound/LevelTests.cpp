/*
 * Runs audio sources described in level JSON through the world's loader and checks both their
 * state and the sound they mix. The fixture fills a temporary content folder first and only then
 * opens a world on it. A test loads one or more levels, looks sources up by object name and
 * measures the settled 420 Hz level, so a setting is judged by what reaches the ears. Master
 * volume is static, outlives a level and is put back to 1 around every test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/scene/LogSink.h"
#include "sound/SoundKit.h"

using namespace Platform;
using namespace SoundTests;

namespace {

// Sources authored in level files, over a content folder the test writes itself.
class Levels : public ::testing::Test {
 protected:
  Levels() {
    std::filesystem::create_directories(dir.path() / "sounds");
    std::ofstream(dir.path() / "project.json") << R"({"levels": []})";
    WriteWav(dir.path() / "sounds/hum.wav", {.frequency = 420, .seconds = 2});
    std::ofstream(dir.path() / "sounds/broken.wav") << "RIFF....WAVEnothing";
    AudioListener::SetVolume(1);
    // Built last, so the project file and clips are on disk before the world opens the folder.
    tw.emplace(dir.path());
  }
  ~Levels() override { AudioListener::SetVolume(1); }

  bool Load(const std::string& objects) { return tw->Load(R"({"objects": [)" + objects + "]}"); }
  // Dereferences both lookups unchecked: the object must exist in the loaded level and carry an
  // AudioSource.
  AudioSource& SourceOn(const std::string& name) { return *tw->Find(name)->GetComponent<AudioSource>(); }
  float Level() { return SettledLevel(*tw); }

  TestKit::TempDir dir;
  std::optional<TestKit::TestWorld> tw;
};

constexpr const char* kEars = R"({"name": "Ears", "components": [{"kind": "AudioListener"}]})";
constexpr const char* kHum = R"({"name": "Hum", "position": [0, 0, 6], "components": [{"kind": "AudioSource",
  "fields": {"clip": "sounds/hum.wav", "loop": true, "volume": 0.5, "spatialBlend": 1, "minDistance": 1,
             "maxDistance": 11, "rolloff": "Linear"}}]})";

TEST_F(Levels, AnAuthoredLoopPlaysFromTheStartWithTheAuthoredSettings) {
  ASSERT_TRUE(Load(std::string(kEars) + "," + kHum)) << tw->LastError();
  AudioSource& hum = SourceOn("Hum");
  EXPECT_TRUE(hum.IsPlaying());
  ASSERT_TRUE(hum.clip);
  EXPECT_EQ(hum.clip->path, "sounds/hum.wav");
  EXPECT_EQ(hum.rolloff, AudioRolloffMode::Linear);
  float at6 = Level();
  EXPECT_GT(at6, 0.05f);
  // Linear from 1 to 11: half as loud at 6 as next to the listener.
  hum.transform().SetPosition({0, 0, 1});
  // Linear gain is (11 - d) / (11 - 1): 5/10 at 6 units and 10/10 at 1.
  EXPECT_NEAR(at6 / Level(), 0.5f, 0.01f);
}

TEST_F(Levels, EveryFieldNamingAClipPathSharesOneClip) {
  ASSERT_TRUE(Load(std::string(kHum) + R"(, {"name": "Echo", "components": [{"kind": "AudioSource",
      "fields": {"clip": "sounds/hum.wav"}}]})"))
      << tw->LastError();
  EXPECT_EQ(SourceOn("Hum").clip, SourceOn("Echo").clip);
}

TEST_F(Levels, ABadOrMissingClipStopsTheLoadAndTheRunningLevelPlaysOn) {
  ASSERT_TRUE(Load(std::string(kEars) + "," + kHum)) << tw->LastError();
  // One clip exists but holds no usable audio, the other has no file; both errors must name the
  // clip and the JSON path of the field.
  for (std::string clip : {"sounds/broken.wav", "sounds/missing.ogg"}) {
    EXPECT_FALSE(Load(R"({"name": "Bad", "components": [{"kind": "AudioSource", "fields": {"clip": ")" + clip +
                      R"("}}]})"));
    EXPECT_NE(tw->LastError().find(clip), std::string::npos) << tw->LastError();
    EXPECT_NE(tw->LastError().find("/objects/0/components/0/fields/clip"), std::string::npos) << tw->LastError();
  }
  EXPECT_NE(tw->LastError().find("missing"), std::string::npos) << tw->LastError();
  // Hum is still found by name because a failed load leaves the earlier level in place.
  EXPECT_TRUE(SourceOn("Hum").IsPlaying());
  EXPECT_GT(Level(), 0.05f);
}

TEST_F(Levels, OutOfRangeSettingsAreNamedInTheLogAndBentIntoRange) {
  size_t cursor = 0;
  // Moves the cursor past what is already logged, so the second call returns just this load's
  // messages.
  Engine::LogSink::Since(cursor);
  ASSERT_TRUE(Load(std::string(kEars) + R"(, {"name": "Loud", "components": [{"kind": "AudioSource", "fields": {
      "clip": "sounds/hum.wav", "volume": 3, "pitch": 0, "minDistance": 5, "maxDistance": 2}}]})"))
      << tw->LastError();
  auto log = Engine::LogSink::Since(cursor);
  // Three bad settings on one source make one message, not three.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].message,
            "sound: the AudioSource on 'Loud': volume is outside 0..1, pitch is not above 0, maxDistance is below "
            "minDistance; the nearest valid values are used");
  EXPECT_TRUE(SourceOn("Loud").IsPlaying());
}

TEST_F(Levels, MasterVolumeStaysAsSetWhenAnotherLevelLoads) {
  ASSERT_TRUE(Load(std::string(kEars) + "," + kHum)) << tw->LastError();
  float full = Level();
  AudioListener::SetVolume(0.5f);
  ASSERT_TRUE(Load(std::string(kEars) + "," + kHum)) << tw->LastError();
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.5f);
  // The reloaded hum sits at the same 6 units, so the ratio of levels is the master volume alone.
  EXPECT_NEAR(Level() / full, 0.5f, 0.01f);
}

}  // namespace
