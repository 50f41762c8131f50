// The subtitle line of the sandbox's HUD: each sound of the shipped table shows its line,
// with the side its source lies on, for as long as it plays and only while the setting is
// on; and the table's bad files are refused naming the file and the place.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "core/GameContext.h"
#include "core/GameEvents.h"
#include "demons/EnemySpawnerScript.h"
#include "engine/content/AssetStore.h"
#include "engine/sound/SubtitleLoader.h"
#include "hud/Subtitles.h"
#include "platform/Camera.h"
#include "platform/Preferences.h"
#include "platform/Sound.h"
#include "platform/UI.h"
#include "testkit/TestWorld.h"

using namespace Platform;

namespace {

class SubtitleLine : public ::testing::Test {
 protected:
  void SetUp() override {
    tw.input().SetScreenSize(1920, 1080);
    ASSERT_TRUE(tw.LoadFile("sandbox")) << tw.LastError();
    tw.Step();
    Gravemoor::Game().spawner->canSpawn = false;
    tw.Find("Lightning")->SetActive(false);  // no thunder of its own in these few seconds
    Preferences::SetInt("Subtitles", 1);
  }
  // A source `metres` away from the view, at `degrees` to its right (180: behind).
  AudioSource& SourceAt(float degrees, float metres, float spatialBlend = 1) {
    const Transform& view = Camera::Main()->transform();
    const Vector3 flat = Quaternion::Euler(0, view.EulerAngles().y + degrees, 0) * Vector3{0, 0, 1};
    auto& source = GameObject::Create("Heard").AddComponent<AudioSource>();
    source.transform().SetPosition(view.Position() + flat * metres);
    source.spatialBlend = spatialBlend;
    source.maxDistance = 100;
    return source;
  }
  AssetRef<AudioClip> Clip(const std::string& path) {
    std::string error;
    auto clip = tw.world().Assets().Load<AudioClip>(path, error);
    EXPECT_TRUE(clip) << error;
    return clip;
  }
  std::string Line() {
    GameObject* panel = tw.Find("HUD/Panel_Subtitle");
    return panel->ActiveSelf() ? tw.Find("HUD/Panel_Subtitle/Text_Subtitle")->GetComponent<Text>()->text : "";
  }

  TestKit::TestWorld tw;
};

// Every line of the table, from a flat source (no side) and from placed ones ahead, to the
// left, to the right and behind.
TEST_F(SubtitleLine, EachSoundOfTheTableShowsItsLineWithTheSideItComesFrom) {
  std::ifstream file(std::string(GRAVEMOOR_CONTENT) + "/subtitles.json");
  const nlohmann::json table = nlohmann::json::parse(file)["lines"];
  ASSERT_GE(table.size(), 20u);
  struct Side {
    float degrees, blend;
    const char* shown;
  } sides[] = {{90, 0, ""}, {0, 1, ""}, {-90, 1, " (left)"}, {90, 1, " (right)"}, {180, 1, " (behind)"}};
  for (const auto& [clip, line] : table.items()) {
    const std::string text = line.is_string() ? line.get<std::string>() : line["text"].get<std::string>();
    for (const Side& side : sides) {
      SCOPED_TRACE(clip + " at " + std::to_string(side.degrees) + (side.blend > 0 ? " placed" : " flat"));
      AudioSource& source = SourceAt(side.degrees, 2, side.blend);
      source.PlayOneShot(Clip(clip));
      tw.Step();
      EXPECT_EQ(Line(), text + side.shown);
      source.Stop();
      Destroy(source.gameObject());
      tw.Step();
      EXPECT_EQ(Line(), "") << "gone with its sound";
    }
  }
}

TEST_F(SubtitleLine, ALineLastsAsLongAsItsSoundAndSeveralSoundsShowOneUnderTheOther) {
  AudioSource& roar = SourceAt(180, 5);
  auto clip = Clip("sounds/demon_roar.wav");
  roar.PlayOneShot(clip);
  AudioSource& locked = SourceAt(0, 1, 0);
  locked.PlayOneShot(Clip("sounds/door_try.wav"));
  tw.Step();
  EXPECT_EQ(Line(), "A demon roars (behind)\nThe door is locked");
  const int frames = int(clip->Length() * 60);
  int shown = 0;
  for (int frame = 0; frame < frames + 30; ++frame, tw.Step())
    shown += Line().find("A demon roars") != std::string::npos;
  EXPECT_NEAR(shown, frames, 3) << "the roar's line for the roar's " << clip->Length() << " s";
  EXPECT_EQ(Line(), "");
}

// A roar too far for its line's `within`, a source turned silent or muted, and the setting
// off (its default) show nothing.
TEST_F(SubtitleLine, NothingShowsForWhatIsNotHeardNorWithTheSettingOff) {
  struct Case {
    const char* what;
    float metres, volume;
    bool mute;
    int setting;  // -1: nothing stored
  } cases[] = {{"beyond its within", 40, 1, false, 1},
               {"silent", 3, 0.01f, false, 1},
               {"muted", 3, 1, true, 1},
               {"the setting off", 3, 1, false, 0},
               {"nothing stored", 3, 1, false, -1},
               {"heard", 3, 1, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.setting < 0) Preferences::DeleteKey("Subtitles");
    else Preferences::SetInt("Subtitles", c.setting);
    AudioSource& source = SourceAt(-90, c.metres);
    source.volume = c.volume;
    source.mute = c.mute;
    source.PlayOneShot(Clip("sounds/demon_roar_2.wav"));
    tw.Step();
    EXPECT_EQ(Line(), std::string(c.what) == "heard" ? "A demon roars (left)" : "");
    source.Stop();
    Destroy(source.gameObject());
    tw.Step();
  }
}

// A locked door tried by the player: the sound board's cue, a flat sound, has its line and
// no side.
TEST_F(SubtitleLine, TheSoundBoardsCuesHaveTheirLines) {
  Gravemoor::Cue(&Gravemoor::AudioManager::Play_Door_TryOpen);
  tw.Step(2);
  EXPECT_EQ(Line(), "The door is locked");
}

TEST(SubtitleTables, BadFilesAreRefusedNamingTheFileAndThePlace) {
  TestKit::TempDir dir;
  std::filesystem::create_directories(dir.path() / "sounds");
  std::ofstream(dir.path() / "sounds/roar.wav") << "RIFF";
  std::ofstream(dir.path() / "notes.txt") << "not a sound";
  Engine::AssetStore store(dir.path());
  struct Case {
    const char* content;
    const char* message;
  } cases[] = {
      {"{broken", "table.json: line 1, column 2: syntax error"},
      {"[]", "table.json: /: expected an object"},
      {R"({})", "table.json: /: missing key \"lines\""},
      {R"({"lines": {}, "cues": 1})", "table.json: /cues: unknown key \"cues\""},
      {R"({"lines": []})", "table.json: /lines: expected an object"},
      {R"({"lines": {"sounds/missing.wav": "Gone"}})", "/lines/sounds~1missing.wav: missing file \"sounds/missing.wav\""},
      {R"({"lines": {"../roar.wav": "Out"}})", "/lines/..~1roar.wav:"},
      {R"({"lines": {"notes.txt": "Words"}})", "/lines/notes.txt: \"notes.txt\" is not a sound clip (.wav or .ogg)"},
      {R"({"lines": {"sounds/roar.wav": ""}})", "/lines/sounds~1roar.wav: a line needs a text"},
      {R"({"lines": {"sounds/roar.wav": 3}})", "/lines/sounds~1roar.wav: expected a line's text, or an object with its \"text\""},
      {R"({"lines": {"sounds/roar.wav": {"within": 3}}})", "/lines/sounds~1roar.wav: a line needs a \"text\""},
      {R"({"lines": {"sounds/roar.wav": {"text": "Roar", "within": -1}}})", "/lines/sounds~1roar.wav/within: must be between 0 and 1000"},
      {R"({"lines": {"sounds/roar.wav": {"text": "Roar", "loud": true}}})", "/lines/sounds~1roar.wav/loud: unknown key \"loud\""},
      {R"({"lines": {"sounds/roar.wav": "A roar that goes on and on and on, far longer than any line at the bottom of a screen"}})",
       "/lines/sounds~1roar.wav: a line of 85 characters is longer than 80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    std::ofstream(dir.path() / "table.json") << c.content;
    std::string error;
    EXPECT_EQ(Engine::LoadSubtitleTable(dir.path() / "table.json", store, error), nullptr);
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  std::ofstream(dir.path() / "table.json") << R"({"lines": {"sounds/roar.wav": {"text": "Roar", "within": 9}}})";
  std::string error;
  auto table = Engine::LoadSubtitleTable(dir.path() / "table.json", store, error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ(table->lines.at("sounds/roar.wav").text, "Roar");
  EXPECT_FLOAT_EQ(table->lines.at("sounds/roar.wav").within, 9);
}

}  // namespace
