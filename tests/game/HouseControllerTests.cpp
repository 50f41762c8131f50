// Gravemoor House's first rooms played with a game controller through SDL, as a player's
// pad would reach the game: the left stick walks, the right stick turns the view, X uses
// what the view rests on, Y opens the inventory and the d-pad and A work its buttons, and
// the HUD names the pad's buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/Actions.h"
#include "core/GameContext.h"
#include "demons/EnemySpawnerScript.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/WindowSystem.h"
#include "game/HouseRoute.h"
#include "game/ScreenClicks.h"
#include "hud/GameCanvas.h"
#include "platform/UI.h"
#include "player/CameraLook.h"
#include "player/FirstPersonController.h"
#include "player/HeroPlayerScript.h"
#include "testkit/MesaLeaks.h"
#include "testkit/TestWorld.h"
#include "testkit/VirtualPad.h"

using namespace Gravemoor;
using GameTests::HouseRoute;
using GameTests::HouseRun;

namespace {

// A thumb on each stick, following the view toward where it should look: the right stick
// turns 3 degrees a frame at full tilt, so it is pushed by the degrees still to go over 3,
// and the left stick is pushed forward once the view points the way.
class PadHands : public GameTests::Hands {
 public:
  PadHands(TestKit::TestWorld& tw, TestKit::VirtualPad& pad) : tw_(tw), pad_(pad) {
    pad_.thumb = [this] { Thumbs(); };
  }
  ~PadHands() override { pad_.thumb = nullptr; }

  void Walk(bool forward) override { forward_ = forward; }
  void Steer(float yaw, float pitch) override { yaw_ = yaw, pitch_ = pitch; }
  void Face(float yaw, float pitch) override {
    Steer(yaw, pitch);
    for (int i = 0; i < 180 && (std::fabs(YawToGo()) > 0.5f || std::fabs(PitchToGo()) > 0.5f); ++i) tw_.Step();
    tw_.Step(20);  // the view eases round
  }
  void Hold(std::string_view action, bool down) override {
    if (action == Action::Interact) return pad_.SetButton(SDL_CONTROLLER_BUTTON_X, down);
    if (action == Action::Inventory) return pad_.SetButton(SDL_CONTROLLER_BUTTON_Y, down);
    if (action == Action::Flashlight) return pad_.SetButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, down);
    pad_.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, down ? 1 : 0);  // repairing, the padlock
  }
  // Walks the menu's focus to the widget with the d-pad, the way it lies from the focused
  // one, and presses A.
  void Press(const std::string& widget) override {
    Platform::GameObject* target = tw_.Find(widget);
    ASSERT_TRUE(target) << widget;
    for (int moves = 0; moves < 12; ++moves) {
      Platform::Selectable* focused = tw_.world().Service<Engine::UiSystem>()->Focused();
      if (focused && &focused->gameObject() == target) return Tap(SDL_CONTROLLER_BUTTON_A);
      Platform::Vector2 to = focused ? GameTests::PointOn(*target) - GameTests::PointOn(focused->gameObject())
                                     : Platform::Vector2{0, -1};
      bool across = std::fabs(to.x) > std::fabs(to.y);
      Tap(across ? (to.x > 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT)
                 : (to.y > 0 ? SDL_CONTROLLER_BUTTON_DPAD_UP : SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    }
    ADD_FAILURE() << "the d-pad never reached " << widget;
  }

 private:
  static constexpr float kDegreesAtFullTilt = 3;
  void Tap(SDL_GameControllerButton button) {
    pad_.SetButton(button, true);
    tw_.Step();
    pad_.SetButton(button, false);
    tw_.Step();
  }
  float YawToGo() const { return std::remainder(yaw_ - Game().look->h, 360.0f); }
  float PitchToGo() const { return pitch_ - Game().look->v; }
  // A player turns toward the way before walking it, and eases the stick forward and back
  // over a third of a second, as the keys' walk axis does, from the edge of its dead zone.
  void Thumbs() {
    constexpr float kWalkingCone = 20, kEasePerFrame = 3.0f / 60, kDeadZone = 0.2f;
    float wanted = forward_ && std::fabs(YawToGo()) < kWalkingCone ? 1 : 0;
    push_ = std::clamp(wanted, push_ - kEasePerFrame, push_ + kEasePerFrame);
    pad_.SetAxis(SDL_CONTROLLER_AXIS_LEFTY, push_ > 0 ? -(kDeadZone + (1 - kDeadZone) * push_) : 0);
    pad_.SetAxis(SDL_CONTROLLER_AXIS_RIGHTX, YawToGo() / kDegreesAtFullTilt);
    pad_.SetAxis(SDL_CONTROLLER_AXIS_RIGHTY, PitchToGo() / kDegreesAtFullTilt);
  }

  TestKit::TestWorld& tw_;
  TestKit::VirtualPad& pad_;
  bool forward_ = false;
  float push_ = 0;  // the left stick's forward tilt
  float yaw_ = 0, pitch_ = 0;
};

bool Play(HouseRun& run, std::string_view step) {
  const auto& route = HouseRoute();
  auto found = std::find_if(route.begin(), route.end(), [&](const auto& s) { return s.name == step; });
  return found != route.end() && found->play(run);
}

std::string Warning() {
  Platform::GameObject* panel = Game().hud->Panel_WarningPanel;
  if (!panel || !panel->ActiveSelf()) return "";
  return panel->GetComponentInChildren<Platform::Text>(true)->text;
}

class HouseWithAController : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tw.LoadFile("house")) << tw.LastError();
    Game().spawner->canSpawn = false;
    Game().spawner->DemonPrefab = {};
    ASSERT_TRUE(tw.world().Service<Engine::WindowSystem>()->Ensure(tw.world()));
    pad = std::make_unique<TestKit::VirtualPad>();
    ASSERT_TRUE(pad->Attached());
    tw.Step();  // the pad arrives and the game opens it
  }
  void Press(SDL_GameControllerButton button) {
    pad->SetButton(button, true);
    tw.Step();
    pad->SetButton(button, false);
    tw.Step();
  }
  std::string Focused() {
    Platform::Selectable* focused = tw.world().Service<Engine::UiSystem>()->Focused();
    return focused ? focused->gameObject().Name() : "";
  }

  TestKit::TestWorld tw;
  std::unique_ptr<TestKit::VirtualPad> pad;
};

// The study key goes into the hand through the inventory: Y opens it, the d-pad walks to
// its buttons and A presses them.
TEST_F(HouseWithAController, TheSticksAndButtonsTakeTheFlashlightAndTheStudyKeyAndOpenTheStudy) {
  PadHands hands(tw, *pad);
  HouseRun run(tw);
  run.Use(hands);

  EXPECT_TRUE(Play(run, "the flashlight"));
  EXPECT_TRUE(Game().player->Hand_FlashLight->ActiveSelf());
  EXPECT_TRUE(run.DoorOpen("Parlour door"));
  EXPECT_EQ(Warning(), "Press RB for Flashlight!") << "the hint names the pad's button, not F";
  EXPECT_TRUE(Play(run, "the drawer's key"));
  EXPECT_EQ(run.Carried(), "Study key");
  EXPECT_TRUE(Play(run, "the locked study"));
  EXPECT_TRUE(run.DoorOpen("Study door"));
  EXPECT_EQ(run.Carried(), "");
}

// Start pauses; the d-pad walks the pause menu, A presses, B backs out of the settings and
// the notes list, and then out of the menu.
TEST_F(HouseWithAController, TheDpadWalksThePauseMenuAndBBacksOut) {
  GameCanvas& hud = *Game().hud;
  Press(SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(hud.isPaused);
  EXPECT_EQ(Focused(), "") << "no focus until the d-pad is used";
  Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(Focused(), "Button_Continue");
  Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(Focused(), "Button_Settings");
  Press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(hud.Panel_Settings->ActiveSelf());
  Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_NE(Focused(), "") << "the settings' own widgets take the focus";
  Press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(hud.Panel_Settings->ActiveSelf());
  EXPECT_TRUE(hud.Panel_Pause->ActiveSelf());
  for (int i = 0; i < 3; ++i) Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // from the top again
  EXPECT_EQ(Focused(), "Button_Notes");
  Press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(hud.Panel_Notes->ActiveSelf());
  Press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(hud.Panel_Notes->ActiveSelf());
  EXPECT_TRUE(hud.Panel_Pause->ActiveSelf());
  Press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(hud.isPaused);
  EXPECT_EQ(Focused(), "") << "the view follows the mouse again";
  EXPECT_FALSE(Game().player->firstPersonController->isCrouching) << "B backed out; it did not crouch too";

  Press(SDL_CONTROLLER_BUTTON_START);
  Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  ASSERT_EQ(Focused(), "Button_Continue");
  float y = Game().player->transform().Position().y;
  Press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_FALSE(hud.isPaused);
  tw.Step(20);
  EXPECT_NEAR(Game().player->transform().Position().y, y, 0.05f) << "A pressed Continue; it did not jump too";
  Press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_TRUE(Game().player->firstPersonController->isCrouching) << "in the game, B crouches";
}

}  // namespace
