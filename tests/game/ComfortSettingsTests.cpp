// The comfort settings: each changes what a player feels and sees when stored, the panel's
// comfort page shows and stores them, and with each at its default a played minute of the
// sandbox is the same, frame by frame, as with nothing stored.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/GameContext.h"
#include "core/Settings.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Snapshot.h"
#include "game/ScreenClicks.h"
#include "game/SliceWorld.h"
#include "hud/Touchpad.h"
#include "platform/Input.h"
#include "platform/Preferences.h"
#include "platform/UI.h"

using namespace Platform;
using namespace Gravemoor;
using GameTests::SliceWorld;

namespace {

float Pitch(SliceWorld& tw) { return tw.Look().v; }

float PitchAfterMouseUp(SliceWorld& tw) {
  tw.MoveMouse({0, 200});
  tw.Step();
  return Pitch(tw);
}

float PitchAfterStickUp(SliceWorld& tw) {
  tw.input().Push(Engine::InputEvent::Stick(Engine::StickAxis::RightY, 1));
  tw.Step(10);
  return Pitch(tw);
}

float PitchAfterDragUp(SliceWorld& tw) {
  const Vector2 at{1800, 540};
  tw.FingerDown(0, at);
  tw.Step();
  for (int i = 1; i <= 10; ++i) {
    tw.FingerMove(0, at + Vector2{0, 20.0f * float(i)});
    tw.Step();
  }
  tw.Step(6);
  return Pitch(tw);
}

float FieldOfView(SliceWorld& tw) {
  tw.Step();
  return tw.Look().camera->fieldOfView;
}

// How far the capsule's height strays from its rest while walking forward for a second.
float HeadBob(SliceWorld& tw) {
  const float rest = tw.Capsule().height;
  float most = 0;
  tw.Press(KeyCode::W);
  for (int frame = 0; frame < 60; ++frame) {
    tw.Step();
    most = std::max(most, std::fabs(tw.Capsule().height - rest));
  }
  tw.Release(KeyCode::W);
  return most;
}

// How far a shake puts the view from where the camera follows, over its first frames.
float Shake(SliceWorld& tw) {
  tw.Step();
  tw.Look().fCamShakeImpulse = 0.5f;
  float most = 0;
  for (int frame = 0; frame < 10; ++frame) {
    tw.Step();
    most = std::max(most, Vector3::Distance(tw.Look().transform().Position(), tw.Look().viewTarget->Position()));
  }
  return most;
}

TEST(ComfortSettings, EachStoredSettingChangesWhatItShouldAndNothingStoredIsTheLevelAsAuthored) {
  struct Case {
    const char* key;
    float stored;
    const char* controls;
    float (*probe)(SliceWorld&);
    float factor;              // what the stored setting gives, as a share of what nothing stored gives
    float absolute = NAN;      // or what it gives outright
    float atLeastUnstored = 0; // what nothing stored gives is at least this far from 0
  } cases[] = {
      {"InvertLookMouse", 1, "PcAndConsole", PitchAfterMouseUp, -1, NAN, 5},
      {"InvertLookController", 1, "PcAndConsole", PitchAfterStickUp, -1, NAN, 5},
      {"InvertLookTouch", 1, "Mobile", PitchAfterDragUp, -1, NAN, 5},
      {"InvertLookMouse", 1, "PcAndConsole", PitchAfterStickUp, 1},  // each device has its own switch
      {"InvertLookController", 1, "PcAndConsole", PitchAfterMouseUp, 1},
      {"InvertLookMouse", 1, "Mobile", PitchAfterDragUp, 1},
      {"FieldOfView", 90, "PcAndConsole", FieldOfView, 0, 90, 60},
      {"FieldOfView", 100, "Mobile", FieldOfView, 0, 100, 60},
      {"HeadBobScale", 0, "PcAndConsole", HeadBob, 0, NAN, 0.01f},
      {"HeadBobScale", 0.5f, "PcAndConsole", HeadBob, 0.5f},
      {"CameraShakeScale", 0, "PcAndConsole", Shake, 0, NAN, 0.01f},
      {"CameraShakeScale", 0.5f, "PcAndConsole", Shake, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored) + " under " + c.controls);
    auto measure = [&](bool store) {
      SliceWorld tw([&](nlohmann::json& level) { GameTests::UseFullHud(level, c.controls); }, 2400, 1080);
      if (store && std::string_view(c.key).starts_with("InvertLook")) Preferences::SetInt(c.key, int(c.stored));
      else if (store) Preferences::SetFloat(c.key, c.stored);
      return c.probe(tw);
    };
    const float unstored = measure(false), stored = measure(true);
    EXPECT_GE(std::fabs(unstored), c.atLeastUnstored);
    const float expected = std::isnan(c.absolute) ? unstored * c.factor : c.absolute;
    EXPECT_NEAR(stored, expected, std::max(0.03f * std::fabs(unstored), 1e-4f)) << "unstored " << unstored;
  }
}

class ComfortPage : public ::testing::Test {
 protected:
  void SetUp() override { tw.input().SetScreenSize(1920, 1080); }
  void OpenInGame() {
    ASSERT_TRUE(tw.LoadFile("sandbox")) << tw.LastError();
    tw.Step();
    tw.Press(KeyCode::Escape);
    tw.Step();
    tw.Release(KeyCode::Escape);
    tw.Step();
    GameTests::Click(tw, "HUD/Panel_Pause/Button_Settings");
    GameTests::Click(tw, std::string(kPanel) + "/Button_Comfort");
  }
  template <class W>
  W& Widget(const std::string& name) { return *tw.Find(std::string(kPanel) + "/Page_Comfort/" + name)->GetComponent<W>(); }
  int NoteFontSize() { return tw.Find("HUD/Panel_Note/Panel_Note_Text")->GetComponent<Text>()->fontSize; }

  static constexpr const char* kPanel = "Screens/Panel_Settings";
  TestKit::TestWorld tw;
};

TEST_F(ComfortPage, TheComfortButtonShowsItsPageAndTheGeneralButtonBringsTheFirstBack) {
  OpenInGame();
  EXPECT_TRUE(tw.Find(std::string(kPanel) + "/Page_Comfort")->ActiveSelf());
  EXPECT_FALSE(tw.Find(std::string(kPanel) + "/Page_General")->ActiveSelf());
  GameTests::Click(tw, std::string(kPanel) + "/Button_General");
  EXPECT_FALSE(tw.Find(std::string(kPanel) + "/Page_Comfort")->ActiveSelf());
  EXPECT_TRUE(tw.Find(std::string(kPanel) + "/Page_General")->ActiveSelf());
}

TEST_F(ComfortPage, ShowsTheDefaultsWithoutStoringAndStoresEachChangeAtOnce) {
  OpenInGame();
  for (const char* toggle : {"Toggle_InvertMouse", "Toggle_InvertTouch", "Toggle_InvertController", "Toggle_Subtitles"})
    EXPECT_FALSE(Widget<Toggle>(toggle).IsOn()) << toggle;
  EXPECT_FLOAT_EQ(Widget<Slider>("Slider_FieldOfView").Value(), Game().look->camera->fieldOfView);
  EXPECT_FLOAT_EQ(Widget<Slider>("Slider_HeadBob").Value(), 1);
  EXPECT_FLOAT_EQ(Widget<Slider>("Slider_CameraShake").Value(), 1);
  EXPECT_EQ(Widget<Dropdown>("DropDown_TextSize").captionText->text, "Normal");
  for (const auto& s : {"InvertLookMouse", "InvertLookTouch", "InvertLookController", "FieldOfView", "HeadBobScale",
                        "CameraShakeScale", "TextSize", "Subtitles"})
    EXPECT_FALSE(Preferences::HasKey(s)) << s << ": showing stores nothing";

  GameTests::Click(tw, std::string(kPanel) + "/Page_Comfort/Toggle_InvertController");
  EXPECT_EQ(Preferences::GetInt("InvertLookController", -1), 1);
  EXPECT_FALSE(Preferences::HasKey("InvertLookMouse"));
  GameTests::Click(tw, std::string(kPanel) + "/Page_Comfort/Toggle_Subtitles");
  EXPECT_EQ(Preferences::GetInt("Subtitles", -1), 1);
  GameTests::Click(tw, std::string(kPanel) + "/Page_Comfort/Slider_FieldOfView", {1, 0.5f});
  EXPECT_NEAR(Preferences::GetFloat("FieldOfView", 0), 100, 1);
  GameTests::Click(tw, std::string(kPanel) + "/Page_Comfort/Slider_CameraShake", {0, 0.5f});
  EXPECT_NEAR(Preferences::GetFloat("CameraShakeScale", -1), 0, 0.02f);
  GameTests::Click(tw, std::string(kPanel) + "/Button_Close");
  GameTests::Click(tw, "HUD/Panel_Pause/Button_Continue");
  tw.Step();
  EXPECT_NEAR(Game().look->camera->fieldOfView, 100, 1) << "felt once the game goes on";
}

// The note's text and the HUD's messages grow with the text size chosen in the pause menu,
// from the next frame, and go back to their authored size.
TEST_F(ComfortPage, TheTextSizeScalesTheHudsTextsFromTheNextFrame) {
  OpenInGame();
  const int authored = NoteFontSize();
  const char* dropdown = "Screens/Panel_Settings/Page_Comfort/DropDown_TextSize";
  auto choose = [&](int row) {
    GameTests::Click(tw, dropdown);
    const auto& options = tw.Find(dropdown)->GetComponent<Dropdown>()->options;
    GameTests::Click(tw, "Screens/Dropdown Blocker/Dropdown List/Item " + std::to_string(row) + ": " +
                             options.at(size_t(row)));
    tw.Step();
  };
  choose(2);
  EXPECT_EQ(Preferences::GetInt("TextSize", -1), 2);
  EXPECT_EQ(NoteFontSize(), int(std::lround(authored * 1.5)));
  choose(1);
  EXPECT_EQ(NoteFontSize(), int(std::lround(authored * 1.25)));
  choose(0);
  EXPECT_EQ(NoteFontSize(), authored);
}

// A played minute of the sandbox (the parlour tour, a shake, walking into the parlour) with
// every comfort setting stored at its default is the same, frame by frame, as with none
// stored: the defaults are the game as designed.
TEST(ComfortSettings, EveryDefaultStoredPlaysTheSameMinuteAsNothingStored) {
  auto play = [](const char* prefs) {
    TestKit::TestWorld tw(GRAVEMOOR_CONTENT, 7, prefs);
    tw.input().SetScreenSize(1280, 720);
    EXPECT_TRUE(tw.LoadFile("sandbox")) << tw.LastError();
    std::string error;
    auto script = Engine::InputScript::Load(std::string(GRAVEMOOR_FIXTURES) + "/parlour_tour.json", error);
    EXPECT_TRUE(script) << error;
    tw.world().Service<Engine::InputSystem>()->Play(std::move(*script));
    Engine::Snapshot snapshot;
    std::vector<nlohmann::json> frames;
    for (int frame = 0; frame < 3600; ++frame) {
      if (frame == 300) ShakeView(0.5f);
      tw.Step();
      if (frame % 60 != 59) continue;
      nlohmann::json taken = snapshot.Take(tw.world());
      taken.erase("log");  // the second run finds the navigation mesh cached, and says so
      taken.erase("navigation");
      frames.push_back(std::move(taken));
    }
    return frames;
  };
  const auto unstored = play("{}");
  const auto defaults = play(R"({"InvertLookMouse": 0, "InvertLookTouch": 0, "InvertLookController": 0,
                                 "HeadBobScale": 1, "CameraShakeScale": 1, "TextSize": 0, "Subtitles": 0})");
  ASSERT_EQ(unstored.size(), defaults.size());
  for (size_t second = 0; second < unstored.size(); ++second)
    ASSERT_TRUE(unstored[second] == defaults[second])
        << "second " << second + 1 << ": " << nlohmann::json::diff(unstored[second], defaults[second]).dump();
}

}  // namespace
