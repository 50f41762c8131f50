// The settings panel of the main menu and of the sandbox, worked by clicks: what it shows
// from the preference store when it first opens, what it writes, and when the game feels it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "core/GameContext.h"
#include "core/GravemoorGameManager.h"
#include "core/Settings.h"
#include "engine/scene/LogSink.h"
#include "game/ScreenClicks.h"
#include "platform/Preferences.h"
#include "platform/Rendering.h"
#include "platform/Sound.h"
#include "platform/UI.h"
#include "player/CameraLook.h"

using namespace Platform;
using namespace Gravemoor;
using GameTests::Click;

namespace {

const char* kPanel = "MenuCanvas/Panel_Settings";
const char* kGeneral = "MenuCanvas/Panel_Settings/Page_General";  // the page the panel opens on

class MenuSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioListener::SetVolume(1);  // the master volume outlives worlds, as it outlives levels
    tw.input().SetScreenSize(1920, 1080);
  }
  // Loads the menu (after `store` filled the preference store) and opens its settings panel.
  void Open() {
    ASSERT_TRUE(tw.LoadFile("Scene_MainMenu")) << tw.LastError();
    tw.Step();
    GameTests::PastTheBrightness(tw);
    Click(tw, "MenuCanvas/Panel_MainMenu/Button_Settings");
    ASSERT_TRUE(tw.Find(kPanel)->ActiveSelf());
  }
  template <class W>
  W& Widget(const std::string& name) { return *tw.Find(std::string(kGeneral) + "/" + name)->GetComponent<W>(); }
  std::string Caption(const std::string& dropdown) { return Widget<Dropdown>(dropdown).captionText->text; }
  // Opens a dropdown and clicks its row.
  void Choose(const std::string& dropdown, int row) {
    Click(tw, std::string(kGeneral) + "/" + dropdown);
    const auto& options = Widget<Dropdown>(dropdown).options;
    Click(tw, "MenuCanvas/Dropdown Blocker/Dropdown List/Item " + std::to_string(row) + ": " + options.at(size_t(row)));
  }

  TestKit::TestWorld tw;
};

TEST_F(MenuSettings, AnEmptyStoreShowsTheRuntimesQualityNormalFullSensitivityAndSoundOn) {
  Open();
  EXPECT_FALSE(tw.Find("MenuCanvas/Panel_MainMenu")->ActiveSelf());
  int current = QualitySettings::GetQualityLevel();
  EXPECT_EQ(Caption("DropDown_Quality"), QualitySettings::Names().at(size_t(current)));
  // The dropdown was authored at the first level; showing the current one stores it.
  EXPECT_NE(current, 0);
  EXPECT_EQ(Preferences::GetInt("QualitySetting", -1), current);
  EXPECT_EQ(Caption("DropDown_Difficulty"), "Normal");
  EXPECT_FLOAT_EQ(Widget<Slider>("Slider_Mouse").Value(), 1.0f);
  EXPECT_TRUE(Widget<Toggle>("Toggle_SoundFX").IsOn());
  for (auto key : {"Difficulty", "MouseSensivity", "Music"}) EXPECT_FALSE(Preferences::HasKey(key)) << key;
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 1);

  Click(tw, "MenuCanvas/Panel_Settings/Button_Close");
  EXPECT_FALSE(tw.Find(kPanel)->ActiveSelf());
  EXPECT_TRUE(tw.Find("MenuCanvas/Panel_MainMenu")->ActiveSelf());
}

TEST(MenuSettingsStored, StoredValuesAreShownAndTheStoredQualityApplied) {
  struct Case {
    const char* name;
    void (*store)();
    int quality;  // the runtime's level once the panel is open
    const char* difficulty;
    float sensitivity;
    bool soundOn;
  } cases[] = {
      {"a stored quality is applied at once", [] { Preferences::SetInt("QualitySetting", 2); }, 2, "Normal", 1, true},
      {"stored difficulty and sensitivity", [] {
         Preferences::SetInt("Difficulty", 0);
         Preferences::SetFloat("MouseSensivity", 2.5f);
       }, 1, "Easy", 2.5f, true},
      {"music 0 shows off", [] { Preferences::SetInt("Music", 0); }, 1, "Normal", 1, false},
      {"music other than 0 or 1 shows off", [] { Preferences::SetInt("Music", 5); }, 1, "Normal", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioListener::SetVolume(1);
    TestKit::TestWorld tw;
    tw.input().SetScreenSize(1920, 1080);
    c.store();
    ASSERT_TRUE(tw.LoadFile("Scene_MainMenu")) << tw.LastError();
    tw.Step();
    GameTests::PastTheBrightness(tw);
    Click(tw, "MenuCanvas/Panel_MainMenu/Button_Settings");
    GameObject& panel = *tw.Find(kPanel);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), c.quality);
    EXPECT_EQ(GameTests::FindUnder(panel, "DropDown_Quality")->GetComponent<Dropdown>()->captionText->text,
              QualitySettings::Names().at(size_t(c.quality)));
    EXPECT_EQ(GameTests::FindUnder(panel, "DropDown_Difficulty")->GetComponent<Dropdown>()->captionText->text,
              c.difficulty);
    EXPECT_FLOAT_EQ(GameTests::FindUnder(panel, "Slider_Mouse")->GetComponent<Slider>()->Value(), c.sensitivity);
    EXPECT_EQ(GameTests::FindUnder(panel, "Toggle_SoundFX")->GetComponent<Toggle>()->IsOn(), c.soundOn);
    // Showing the stored switch does not touch the sound.
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1);
  }
}

// A player's stored file as earlier runs (or a hand edit) left it: what the game runs at
// before its first frame, what the panel shows when it opens, what the game manager and the
// camera read, and one warning for each key whose stored value is out of range.
TEST(StoredSettings, AreAppliedAtStartAndClampedIntoRangeWithOneWarningPerKey) {
  struct Case {
    const char* stored;
    int quality;  // the runtime's level before the first frame and in the panel
    bool soundOn;
    int difficulty;
    float sensitivity;
    std::vector<std::string> warned;  // the keys named by warnings, in key order
  } cases[] = {
      {R"({})", 1, true, 1, 1, {}},
      {R"({"QualitySetting": 0, "Music": 0})", 0, false, 1, 1, {}},
      {R"({"QualitySetting": 2, "Difficulty": 0, "MouseSensivity": 2.5})", 2, true, 0, 2.5f, {}},
      {R"({"QualitySetting": -5})", 0, true, 1, 1, {"QualitySetting"}},
      {R"({"QualitySetting": 7, "Difficulty": 99})", 2, true, 2, 1, {"Difficulty", "QualitySetting"}},
      {R"({"Difficulty": -3, "MouseSensivity": -50})", 1, true, 0, 0.2f, {"Difficulty", "MouseSensivity"}},
      {R"({"MouseSensivity": 1e9, "Music": 5})", 1, false, 1, 3, {"MouseSensivity", "Music"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    AudioListener::SetVolume(1);
    size_t cursor = 0;
    Engine::LogSink::Since(cursor);
    TestKit::TestWorld tw(GRAVEMOOR_CONTENT, 12345, c.stored);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), c.quality);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), c.soundOn ? 1 : 0);

    tw.input().SetScreenSize(1920, 1080);
    ASSERT_TRUE(tw.LoadFile("Scene_MainMenu")) << tw.LastError();
    tw.Step();
    GameTests::PastTheBrightness(tw);
    Click(tw, "MenuCanvas/Panel_MainMenu/Button_Settings");
    GameObject& panel = *tw.Find(kPanel);
    tw.Step(3);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), c.quality);
    EXPECT_EQ(GameTests::FindUnder(panel, "DropDown_Quality")->GetComponent<Dropdown>()->captionText->text,
              QualitySettings::Names().at(size_t(c.quality)));
    EXPECT_EQ(GameTests::FindUnder(panel, "DropDown_Difficulty")->GetComponent<Dropdown>()->captionText->text,
              (std::array{"Easy", "Normal", "Hard"}[size_t(c.difficulty)]));
    EXPECT_FLOAT_EQ(GameTests::FindUnder(panel, "Slider_Mouse")->GetComponent<Slider>()->Value(), c.sensitivity);
    EXPECT_EQ(GameTests::FindUnder(panel, "Toggle_SoundFX")->GetComponent<Toggle>()->IsOn(), c.soundOn);
    // What the game manager and the camera read, however often they read it.
    for (int read = 0; read < 3; ++read) {
      EXPECT_EQ(Settings::Difficulty.Read(), c.difficulty);
      EXPECT_FLOAT_EQ(Settings::MouseSensitivity.Read(), c.sensitivity);
    }

    std::vector<std::string> warned;
    for (const auto& line : Engine::LogSink::Since(cursor))
      if (line.level == LogLevel::Warning && line.message.starts_with("preference \""))
        warned.push_back(line.message.substr(12, line.message.find('"', 12) - 12));
    std::sort(warned.begin(), warned.end());
    EXPECT_EQ(warned, c.warned);
  }
}

TEST_F(MenuSettings, EveryChangeIsStoredAtOnceAndTheSoundSwitchMutesEverything) {
  Open();
  Click(tw, std::string(kGeneral) + "/Toggle_SoundFX");
  EXPECT_EQ(Preferences::GetInt("Music", -1), 0);
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 0);
  Click(tw, std::string(kGeneral) + "/Toggle_SoundFX");
  EXPECT_EQ(Preferences::GetInt("Music", -1), 1);
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 1);

  size_t cursor = 0;
  Engine::LogSink::Since(cursor);
  Choose("DropDown_Difficulty", 2);
  EXPECT_EQ(Caption("DropDown_Difficulty"), "Hard");
  EXPECT_EQ(Preferences::GetInt("Difficulty", -1), 2);
  std::vector<std::string> lines;
  for (auto& line : Engine::LogSink::Since(cursor)) lines.push_back(line.message);
  EXPECT_TRUE(lines.empty()) << "a choice is stored, not logged";

  Choose("DropDown_Quality", 0);
  EXPECT_EQ(Preferences::GetInt("QualitySetting", -1), 0);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);

  Click(tw, std::string(kGeneral) + "/Slider_Mouse", {0.75f, 0.5f});
  Slider& slider = Widget<Slider>("Slider_Mouse");
  EXPECT_NEAR(slider.Value(), slider.minValue + 0.75f * (slider.maxValue - slider.minValue), 0.02f);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("MouseSensivity", 0), slider.Value());

  // The menu's panel and a gameplay level's are separate; the store is shared.
  ASSERT_TRUE(tw.LoadFile("sandbox")) << tw.LastError();
  tw.Step();
  EXPECT_EQ(Game().manager->Difficulty, 2);
}

// The pause menu's settings panel: a new difficulty waits for the next level start, a new
// look sensitivity is felt on the next frame.
TEST_F(MenuSettings, InGameDifficultyWaitsForTheNextLevelAndSensitivityIsFeltNextFrame) {
  ASSERT_TRUE(tw.LoadFile("sandbox")) << tw.LastError();
  tw.Step();
  const std::string panel = "Screens/Panel_Settings";
  auto turn = [&] {  // degrees of yaw target for one mouse movement
    float before = Game().look->h;
    tw.input().Push(Engine::InputEvent::MouseMotion(Input::MousePosition(), {30, 0}));
    tw.Step();
    return Game().look->h - before;
  };
  // Escape pauses; the pause menu's Settings opens the panel, Back returns to the pause
  // menu, Continue to the game.
  auto settings = [&] {
    tw.Press(KeyCode::Escape);
    tw.Step();
    tw.Release(KeyCode::Escape);
    tw.Step();
    Click(tw, "HUD/Panel_Pause/Button_Settings");
    EXPECT_TRUE(tw.Find(panel)->ActiveInHierarchy());
  };
  auto play = [&] {
    Click(tw, panel + "/Button_Close");
    Click(tw, "HUD/Panel_Pause/Button_Continue");
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
  };
  float normal = turn();
  ASSERT_GT(normal, 0.5f);
  settings();
  Click(tw, panel + "/Page_General/Slider_Mouse", {0.99f, 0.5f});
  play();
  float fast = turn();
  EXPECT_NEAR(fast / normal, Preferences::GetFloat("MouseSensivity", 1), 0.01f);
  EXPECT_GT(fast / normal, 2.5f);

  settings();
  Click(tw, panel + "/Page_General/DropDown_Difficulty");
  Click(tw, "Screens/Dropdown Blocker/Dropdown List/Item 0: Easy");
  EXPECT_EQ(Preferences::GetInt("Difficulty", -1), 0);
  EXPECT_EQ(Game().manager->Difficulty, 1);
  ASSERT_TRUE(tw.LoadFile("sandbox")) << tw.LastError();
  tw.Step();
  EXPECT_EQ(Game().manager->Difficulty, 0);
}

}  // namespace

namespace {

// The mix's settings outlive worlds, as the master volume does: each test leaves them as found.
struct MixSettingsReset {
  ~MixSettingsReset() {
    for (int g = 0; g < kAudioGroups; ++g) AudioListener::SetGroupVolume(AudioGroup(g), 1);
    AudioListener::SetHrtf(HrtfMode::Automatic);
    AudioListener::SetVolume(1);
  }
};

TEST_F(MenuSettings, EachVolumeSliderSetsItsGroupAndTheSoundSwitchStillMutesEverything) {
  MixSettingsReset reset;
  Open();
  EXPECT_FLOAT_EQ(Widget<Slider>("Slider_Music").Value(), 1);
  EXPECT_EQ(Caption("DropDown_Headphones"), "Automatic");
  Click(tw, std::string(kGeneral) + "/Slider_Music", {0.25f, 0.5f});
  float music = Widget<Slider>("Slider_Music").Value();
  EXPECT_NEAR(music, 0.25f, 0.03f);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("VolumeMusic", -1), music);
  EXPECT_FLOAT_EQ(AudioListener::GroupVolume(AudioGroup::Music), music);
  EXPECT_FLOAT_EQ(AudioListener::GroupVolume(AudioGroup::Effects), 1) << "the other groups stay";

  Click(tw, std::string(kGeneral) + "/Toggle_SoundFX");
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 0);
  EXPECT_FLOAT_EQ(AudioListener::GroupVolume(AudioGroup::Music), music) << "muting keeps the group's volume";

  Choose("DropDown_Headphones", 1);
  EXPECT_EQ(Caption("DropDown_Headphones"), "On");
  EXPECT_EQ(Preferences::GetInt("Headphones", -1), 1);
  EXPECT_EQ(AudioListener::Hrtf(), HrtfMode::On);
}

TEST(StoredSettings, GroupVolumesAndHeadphonesAreAppliedAtStartAndShownByThePanel) {
  struct Case {
    const char* stored;
    std::array<float, kAudioGroups> volumes;  // effects, ambience, voice, music
    HrtfMode hrtf;
    const char* shown;  // the headphones dropdown's caption
  } cases[] = {
      {R"({})", {1, 1, 1, 1}, HrtfMode::Automatic, "Automatic"},
      {R"({"VolumeAmbience": 0, "VolumeMusic": 0.25, "Headphones": 1})", {1, 0, 1, 0.25f}, HrtfMode::On, "On"},
      {R"({"VolumeVoice": 7, "VolumeEffects": -2, "Headphones": -1})", {0, 1, 1, 1}, HrtfMode::Off, "Off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    MixSettingsReset reset;
    TestKit::TestWorld tw(GRAVEMOOR_CONTENT, 12345, c.stored);
    for (int g = 0; g < kAudioGroups; ++g)
      EXPECT_FLOAT_EQ(AudioListener::GroupVolume(AudioGroup(g)), c.volumes[size_t(g)]) << "group " << g;
    EXPECT_EQ(AudioListener::Hrtf(), c.hrtf);

    tw.input().SetScreenSize(1920, 1080);
    ASSERT_TRUE(tw.LoadFile("Scene_MainMenu")) << tw.LastError();
    tw.Step();
    GameTests::PastTheBrightness(tw);
    Click(tw, "MenuCanvas/Panel_MainMenu/Button_Settings");
    GameObject& panel = *tw.Find(kPanel);
    const char* sliders[] = {"Slider_Effects", "Slider_Ambience", "Slider_Voice", "Slider_Music"};
    for (int g = 0; g < kAudioGroups; ++g)
      EXPECT_FLOAT_EQ(GameTests::FindUnder(panel, sliders[g])->GetComponent<Slider>()->Value(), c.volumes[size_t(g)]);
    EXPECT_EQ(GameTests::FindUnder(panel, "DropDown_Headphones")->GetComponent<Dropdown>()->captionText->text, c.shown);
  }
}

}  // namespace
