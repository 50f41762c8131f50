// What rooms do to a sound, measured in the loopback mix: a shut door muffles what is
// behind it, a stone cellar rings longer than a carpeted room, and the dump tells both.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/scene/Snapshot.h"
#include "sound/SoundKit.h"

using namespace Platform;
using namespace SoundTests;

namespace {

class Rooms : public ::testing::Test {
 protected:
  Rooms() { AudioListener::SetVolume(1); }
  ~Rooms() override { AudioListener::SetVolume(1); }

  bool Load(const std::string& objects) {
    return tw.Load(R"({"objects": [{"name": "Ears", "position": [0, 1.5, 0], "components": [{"kind": "AudioListener"}]},)" +
                   objects + "]}");
  }
  nlohmann::json Mix() { return Engine::Snapshot().Take(tw.world())["mix"]; }

  TestKit::TestWorld tw;
};

// Rain (noise between 0.9 and 6 kHz) six metres away, beyond a door in a frame at z = 3
// that turns on its hinge at x = -1.
constexpr const char* kBehindTheDoor = R"(
  {"name": "Rain", "position": [0, 1.5, 6], "components": [{"kind": "AudioSource", "fields": {
     "clip": "sounds/ambience_rain.wav", "loop": true, "spatialBlend": 1, "minDistance": 1, "maxDistance": 20}}]},
  {"name": "Hinge", "position": [-1, 0, 3], "children": [
     {"name": "Leaf", "position": [1, 1.5, 0], "components": [
        {"kind": "BoxCollider", "fields": {"size": [2, 3, 0.08]}},
        {"kind": "Rigidbody", "fields": {"isKinematic": true}}]}]})";

TEST_F(Rooms, AShutDoorTakesAtLeastSixDecibelsOffTheHighsOfWhatIsBehindIt) {
  ASSERT_TRUE(Load(kBehindTheDoor)) << tw.LastError();
  Listen(tw, 30);  // the muffling settles within 0.2 s
  float shut = HighBandLevel(Listen(tw, 60), 2000);
  EXPECT_FLOAT_EQ(Mix()["voices"][0]["occlusion"].get<float>(), 1);

  tw.Find("Hinge")->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  Listen(tw, 30);
  float open = HighBandLevel(Listen(tw, 60), 2000);
  EXPECT_FLOAT_EQ(Mix()["voices"][0]["occlusion"].get<float>(), 0);

  float muffled = 20 * std::log10(open / shut);
  RecordProperty("muffledAbove2kHzDb", std::to_string(muffled));
  EXPECT_GE(muffled, 6) << "open " << open << ", shut " << shut;
}

TEST_F(Rooms, TheMufflingComesOnOverAFifthOfASecondNotAtOnce) {
  ASSERT_TRUE(Load(kBehindTheDoor)) << tw.LastError();
  tw.Find("Hinge")->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  Listen(tw, 10);
  tw.Find("Hinge")->transform().SetRotation(Quaternion::Identity());
  Listen(tw, 6);  // 0.1 s
  float halfway = Mix()["voices"][0]["occlusion"].get<float>();
  EXPECT_GT(halfway, 0.3f);
  EXPECT_LT(halfway, 0.7f);
}

// A click two metres from the listener in the middle of a zone of the preset.
std::string ClickIn(const std::string& preset) {
  return R"({"name": "Room", "position": [0, 1.5, 0], "components": [{"kind": "ReverbZone", "fields": {
               "preset": ")" + preset + R"(", "size": [8, 3, 8]}}]},
            {"name": "Click", "position": [0, 1.5, 2], "components": [{"kind": "AudioSource", "fields": {
               "clip": "sounds/footstep.wav", "spatialBlend": 1}}]})";
}

// The decay after the footstep (0.14 s) has sounded, over four seconds.
float Rt60In(TestKit::TestWorld& tw) { return DecayTime(Listen(tw, 240), 0.2f); }

TEST_F(Rooms, TheStoneCellarRingsLongerThanTheCarpetedRoom) {
  ASSERT_TRUE(Load(ClickIn("StoneCellar"))) << tw.LastError();
  float cellar = Rt60In(tw);
  auto mix = Mix();
  ASSERT_TRUE(mix["efx"].get<bool>()) << "OpenAL Soft has EFX";
  auto zones = mix["reverb"];
  ASSERT_EQ(zones.size(), 1u);
  EXPECT_EQ(zones[0]["preset"], "StoneCellar");
  EXPECT_FLOAT_EQ(zones[0]["share"].get<float>(), 1);

  // The same world, another level: one world runs at a time.
  ASSERT_TRUE(Load(ClickIn("CarpetedRoom"))) << tw.LastError();
  float carpeted = Rt60In(tw);
  RecordProperty("rt60CellarSeconds", std::to_string(cellar));
  RecordProperty("rt60CarpetedSeconds", std::to_string(carpeted));
  EXPECT_GT(cellar, 1.5f * carpeted) << "cellar " << cellar << " s, carpeted room " << carpeted << " s";
}

TEST_F(Rooms, WalkingOutOfAZoneFadesItOverItsBlendDistance) {
  ASSERT_TRUE(Load(R"({"name": "Cellar", "components": [{"kind": "ReverbZone", "fields": {
      "preset": "StoneCellar", "size": [4, 4, 4], "blendDistance": 2}}]},
    {"name": "Kitchen", "position": [0, 0, 5], "components": [{"kind": "ReverbZone", "fields": {
      "preset": "TiledKitchen", "size": [4, 4, 4], "blendDistance": 2}}]},
    {"name": "Drip", "position": [0, 1.5, 1], "components": [{"kind": "AudioSource", "fields": {
      "clip": "sounds/ambience_clock.wav", "loop": true, "spatialBlend": 1}}]})"))
      << tw.LastError();
  GameObject& ears = *tw.Find("Ears");
  struct Case {
    float z;
    float cellar, kitchen;
  };
  // Inside the cellar; 1 m out of both boxes (halfway through each one's blend); in the kitchen.
  for (Case c : {Case{0, 1, 0}, Case{2.5f, 0.5f, 0.5f}, Case{5, 0, 1}}) {
    ears.transform().SetPosition({0, 1.5f, c.z});
    Listen(tw, 1);
    float cellar = 0, kitchen = 0;
    nlohmann::json mix = Mix();
    for (auto& share : mix["reverb"])
      (share["zone"] == "Cellar" ? cellar : kitchen) = share["share"].get<float>();
    EXPECT_NEAR(cellar, c.cellar, 0.01f) << "at z " << c.z;
    EXPECT_NEAR(kitchen, c.kitchen, 0.01f) << "at z " << c.z;
  }
}

TEST_F(Rooms, TheDumpShowsEachPlayingSourcesGroupReverbAndMuffling) {
  ASSERT_TRUE(Load(ClickIn("WoodenHall") + "," + kBehindTheDoor)) << tw.LastError();
  tw.Find("Click")->GetComponent<AudioSource>()->loop = true;
  Listen(tw, 30);
  auto voices = Mix()["voices"];
  ASSERT_EQ(voices.size(), 2u) << voices.dump();
  for (auto& v : voices) {
    EXPECT_EQ(v["clip"], v["source"] == "Rain" ? "sounds/ambience_rain.wav" : "sounds/footstep.wav");
    EXPECT_EQ(v["group"], "Effects");
    ASSERT_EQ(v["reverb"].size(), 1u);
    EXPECT_EQ(v["reverb"][0]["preset"], "WoodenHall");
    EXPECT_FLOAT_EQ(v["occlusion"].get<float>(), v["source"] == "Rain" ? 1.0f : 0.0f) << v.dump();
  }
}

}  // namespace
