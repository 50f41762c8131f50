// The main menu: its buttons, and the loading screen over the real background load of the
// gameplay level, frame by frame at several frame rates.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "core/GameContext.h"
#include "engine/ui/UiSystem.h"
#include "game/ScreenClicks.h"
#include "menu/MainMenuCanvas.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "player/HeroPlayerScript.h"

using namespace Platform;
using namespace Gravemoor;
using GameTests::Click;

namespace {

class MainMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    Cursor::SetLockState(CursorLockMode::None);
    tw.input().SetScreenSize(1920, 1080);
    ASSERT_TRUE(tw.LoadFile("Scene_MainMenu")) << tw.LastError();
    tw.Step();
  }
  bool Shown(const std::string& path) { return tw.Find(path)->ActiveInHierarchy(); }
  MainMenuCanvas& Menu() { return *FindObjectOfType<MainMenuCanvas>(); }

  TestKit::TestWorld tw;
};

TEST_F(MainMenu, SettingsAndBackSwitchPanelsAndExitQuits) {
  EXPECT_TRUE(Shown("MenuCanvas/Panel_MainMenu"));
  EXPECT_FALSE(Shown("MenuCanvas/Panel_Settings"));
  EXPECT_FALSE(Shown("MenuCanvas/Panel_Loading"));
  Click(tw, "MenuCanvas/Panel_MainMenu/Button_Settings");
  EXPECT_TRUE(Shown("MenuCanvas/Panel_Settings"));
  EXPECT_FALSE(Shown("MenuCanvas/Panel_MainMenu"));
  Click(tw, "MenuCanvas/Panel_Settings/Button_Close");
  EXPECT_TRUE(Shown("MenuCanvas/Panel_MainMenu"));
  EXPECT_FALSE(Application::IsQuitting());
  Click(tw, "MenuCanvas/Panel_MainMenu/Button_Exit");
  EXPECT_TRUE(Application::IsQuitting());
}

// A controller alone: the d-pad walks the menu, A opens the settings, whose widgets take the
// focus in turn, and B closes them.
TEST_F(MainMenu, AControllerWalksTheMenuAndBClosesTheSettings) {
  auto press = [&](Engine::PadButton button) {
    tw.input().Push(Engine::InputEvent::Pad(button, true));
    tw.Step();
    tw.input().Push(Engine::InputEvent::Pad(button, false));
    tw.Step();
  };
  auto focused = [&] {
    Selectable* widget = tw.world().Service<Engine::UiSystem>()->Focused();
    return widget ? widget->gameObject().Name() : "";
  };
  press(Engine::PadButton::DpadDown);
  EXPECT_EQ(focused(), "Button_Play");
  press(Engine::PadButton::DpadDown);
  EXPECT_EQ(focused(), "Button_Settings");
  press(Engine::PadButton::South);
  ASSERT_TRUE(Shown("MenuCanvas/Panel_Settings"));
  std::set<std::string> visited;
  for (int i = 0; i < 12; ++i) {
    press(Engine::PadButton::DpadDown);
    visited.insert(focused());
  }
  EXPECT_GE(visited.size(), 4u) << "the settings' widgets each take the focus";
  EXPECT_FALSE(visited.count("")) << "the focus never falls off the panel";
  press(Engine::PadButton::East);
  EXPECT_FALSE(Shown("MenuCanvas/Panel_Settings"));
  EXPECT_TRUE(Shown("MenuCanvas/Panel_MainMenu"));
}

// Whatever the frame rate, the caption counts %0 to %100 once each, the start button comes
// only after the hundred-and-first step, and the level waits for its press.
TEST_F(MainMenu, TheBarCountsEveryPercentAndTheGameWaitsForStart) {
  for (float dt : {1.0f / 60, 0.1f, 0.004f}) {
    SCOPED_TRACE(dt);
    SetUp();  // the game entered last time locked the cursor: start over
    Click(tw, "MenuCanvas/Panel_MainMenu/Button_Play");
    EXPECT_FALSE(Shown("MenuCanvas/Panel_MainMenu"));
    EXPECT_TRUE(Shown("MenuCanvas/Panel_Loading"));
    Text& caption = *tw.Find("MenuCanvas/Panel_Loading/Progress bar/text_Progress")->GetComponent<Text>();
    std::vector<std::string> captions;
    int framesAtHundred = 0;
    for (int frame = 0; frame < 2000 && !Shown("MenuCanvas/Panel_Loading/ButtonStart"); ++frame) {
      if (captions.empty() || captions.back() != caption.text) captions.push_back(caption.text);
      if (caption.text == "%100") ++framesAtHundred;
      tw.Step(1, dt);
    }
    ASSERT_TRUE(Shown("MenuCanvas/Panel_Loading/ButtonStart"));
    EXPECT_FALSE(Shown("MenuCanvas/Panel_Loading/Progress bar"));
    // The authored "%0" stands through the first second; then one caption per step.
    ASSERT_EQ(captions.size(), 101u);
    for (int i = 0; i <= 100; ++i) EXPECT_EQ(captions[size_t(i)], "%" + std::to_string(i));
    EXPECT_GE(framesAtHundred, 1);
    EXPECT_GT(Menu().progress, 1.0f);

    // The level is ready long before now; it stays held back until Start is pressed.
    for (int i = 0; i < 500 && Menu().asyncLoad.Progress() < 0.9f; ++i) {
      tw.Step(1, dt);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FLOAT_EQ(Menu().asyncLoad.Progress(), 0.9f);
    tw.Step(30, dt);
    EXPECT_EQ(Levels::ActiveName(), "Scene_MainMenu");
    Click(tw, "MenuCanvas/Panel_Loading/ButtonStart");
    tw.Step();
    EXPECT_EQ(Levels::ActiveName(), "house");
    EXPECT_TRUE(Game().player);
  }
}

TEST_F(MainMenu, ComingBackFromAFrozenGameRestoresTime) {
  ASSERT_TRUE(tw.LoadFile("sandbox")) << tw.LastError();
  tw.Step();
  Time::SetTimeScale(0);  // what the pause menu, the game-over screen and the win leave
  Levels::Load("Scene_MainMenu");
  tw.Step(2);
  ASSERT_EQ(Levels::ActiveName(), "Scene_MainMenu");
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
  Click(tw, "MenuCanvas/Panel_MainMenu/Button_Play");
  tw.RunFor(1.5f);
  EXPECT_NE(tw.Find("MenuCanvas/Panel_Loading/Progress bar/text_Progress")->GetComponent<Text>()->text, "%0");
}

}  // namespace
