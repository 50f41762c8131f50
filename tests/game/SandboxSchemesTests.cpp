/*
 * Plays the sandbox level through pushed input events and checks how the player, the camera and
 * the HUD respond, under touch controls and under mouse and keyboard. A helper owns one world,
 * fixes the screen size and the control scheme before the level loads, and turns each gesture into
 * the events of its scheme, stepping frames so that the game sees them. The tests make these
 * gestures in the order of play and read the outcome through Game(), asking it afresh after a
 * restart.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameContext.h"
#include "core/GravemoorGameManager.h"
#include "demons/EnemySpawnerScript.h"
#include "engine/content/Project.h"
#include "engine/scene/World.h"
#include "hud/GameCanvas.h"
#include "hud/SimpleJoystick.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "player/CameraLook.h"
#include "player/HeroPlayerScript.h"
#include "testkit/TestWorld.h"

using namespace Platform;
using namespace Gravemoor;
using Engine::InputEvent;

namespace {

// The sandbox as a new player meets it on a 2400 x 1080 phone and on the desktop, with the
// scheme chosen from outside the level the way `--controls` does it.
class SandboxScheme {
 public:
  explicit SandboxScheme(bool touch) : touch_(touch) {
    tw_.input().SetScreenSize(2400, 1080);
    // Set before LoadFile, so the manager already has the chosen scheme on its first frame. The
    // value carries its own quotation marks, as a JSON string does.
    tw_.world().GetProject().fieldOverrides = {
        {"GravemoorGameManager", "controllerType", touch ? "\"Mobile\"" : "\"PcAndConsole\""}};
    // A constructor cannot use gtest's ASSERT macros, so a failed load is recorded and
    // construction goes on; the first test therefore asserts the player and the HUD before using
    // them.
    EXPECT_TRUE(tw_.LoadFile("sandbox")) << tw_.LastError();
    tw_.Step();
  }

  TestKit::TestWorld& tw() { return tw_; }
  // Looked up on each call, so after a restart it gives the new level's HUD; Game().hud must not
  // be null.
  GameCanvas& Hud() { return *Game().hud; }

  // A tap under touch controls, a mouse click on the desktop.
  void Press(Vector2 at) {
    if (touch_) {
      // Finger 5 keeps a tap apart from fingers 0 and 1, which walk and look. Down and up fall in
      // separate frames, so the press is held for one frame before it ends.
      tw_.input().Push(InputEvent::Touch(InputEvent::Type::TouchDown, 5, at));
      tw_.Step();
      tw_.input().Push(InputEvent::Touch(InputEvent::Type::TouchUp, 5, at));
    } else {
      // The button events carry no position, so the pointer has to be moved first.
      tw_.input().Push(InputEvent::MouseMotion(at, {}));
      tw_.input().Push(InputEvent::MouseButton(0, true));
      tw_.Step();
      tw_.input().Push(InputEvent::MouseButton(0, false));
    }
    tw_.Step();
  }

  // One second of walking forward while turning right: the left thumb on the stick and the
  // right thumb on the look pad at once, or W and the mouse.
  void WalkAndTurn() {
    if (touch_) {
      tw_.input().Push(InputEvent::Touch(InputEvent::Type::TouchDown, 0, {300, 290}));
      tw_.input().Push(InputEvent::Touch(InputEvent::Type::TouchDown, 1, {1800, 500}));
    } else {
      tw_.Press(KeyCode::W);
    }
    tw_.Step();
    for (int frame = 1; frame <= 60; ++frame) {
      if (touch_) {
        // The stick thumb climbs 10 pixels a frame and stops at 120: y is 300 at frame 1, 410 from
        // frame 12 on.
        tw_.input().Push(InputEvent::Touch(InputEvent::Type::TouchMove, 0, {300, 290.0f + std::min(120, frame * 10)}));
        if (frame % 10 == 0)
          tw_.input().Push(InputEvent::Touch(InputEvent::Type::TouchMove, 1, {1800.0f + frame * 6, 500}));
      } else {
        // Six movements of 60 add up to 360, the same distance the look finger covers from 1800 to
        // 2160.
        if (frame % 10 == 0) tw_.input().Push(InputEvent::MouseMotion(Input::MousePosition(), {60, 0}));
      }
      tw_.Step();
    }
    if (touch_) {
      // Both fingers lift where their last move left them, 290 + 120 and 1800 + 360, so letting go
      // adds no movement of its own.
      tw_.input().Push(InputEvent::Touch(InputEvent::Type::TouchUp, 0, {300, 410}));
      tw_.input().Push(InputEvent::Touch(InputEvent::Type::TouchUp, 1, {2160, 500}));
    } else {
      tw_.Release(KeyCode::W);
    }
    tw_.Step();
  }

  void Pause() {
    if (touch_) Press(kPauseButton);
    else tw_.Press(KeyCode::Escape), tw_.Step(), tw_.Release(KeyCode::Escape), tw_.Step();
  }

  // Screen points of the sandbox's buttons on this screen (the canvas is 1080 units high).
  static constexpr Vector2 kPauseButton{2400 - 90, 1080 - 90};
  // One canvas unit is one pixel on this screen, so offsets from the centre (1200, 540) are used
  // as they stand: here y is 730.
  static constexpr Vector2 kContinueButton{1200, 540 + 190};
  static constexpr Vector2 kGameOverRestart{1200, 540 - 60};

 private:
  TestKit::TestWorld tw_;
  bool touch_;
};

TEST(SandboxSchemes, APlayerWalksLooksPausesDiesAndRestartsUnderBothSchemes) {
  for (bool touch : {true, false}) {
    SCOPED_TRACE(touch ? "touch controls" : "desktop controls");
    SandboxScheme game(touch);
    ASSERT_TRUE(Game().player && Game().hud);
    TestKit::TestWorld& tw = game.tw();
    Vector3 start = Game().player->transform().Position();
    float yaw = Game().look->h;

    game.WalkAndTurn();
    Vector3 walked = Game().player->transform().Position() - start;
    EXPECT_GT(std::hypot(walked.x, walked.z), 1.5f);
    EXPECT_GT(Game().look->h - yaw, 20) << "turned right while walking";
    if (touch) { EXPECT_EQ(Game().joystick->VerticalValue, 0) << "the released stick"; }

    game.Pause();
    ASSERT_TRUE(game.Hud().isPaused);
    EXPECT_EQ(Time::TimeScale(), 0);
    EXPECT_TRUE(game.Hud().Panel_Pause->ActiveSelf());
    if (!touch) { EXPECT_TRUE(Cursor::Visible()) << "the cursor is free to click the menu"; }
    // Time scale 0 stops game time but not the frames that Press steps, so the paused menu still
    // gets its click.
    game.Press(SandboxScheme::kContinueButton);
    EXPECT_FALSE(game.Hud().isPaused);
    EXPECT_EQ(Time::TimeScale(), 1);

    // A demon's fatal blow.
    Game().player->GetDamage(100);
    tw.Step();
    EXPECT_EQ(game.Hud().Text_Health->text, "0");
    // Gives the death time to play out before the panel, the narrowed view and the stopped clock
    // are checked.
    tw.RunFor(1.1f);
    ASSERT_TRUE(game.Hud().Panel_GameOver->ActiveSelf());
    EXPECT_LT(Camera::Main()->fieldOfView, 45) << "the view narrowed as the player died";
    EXPECT_EQ(Time::TimeScale(), 0);

    // The restart replaces the level, so the checks below go through Game() again; start was
    // copied by value and can still be compared.
    game.Press(SandboxScheme::kGameOverRestart);
    tw.Step();
    ASSERT_TRUE(Game().hud);
    EXPECT_FALSE(Game().hud->Panel_GameOver->ActiveSelf()) << "a fresh level";
    EXPECT_FALSE(Game().hud->isGameOver);
    EXPECT_EQ(Game().player->Health, 100);
    EXPECT_EQ(Time::TimeScale(), 1);
    Vector3 again = Game().player->transform().Position();
    EXPECT_LT(std::hypot(again.x - start.x, again.z - start.z), 0.01f) << "back at the start";
    // The override was set once, in the constructor, so loading the level again has to apply it
    // again.
    EXPECT_EQ(Game().manager->controllerType,
              touch ? ControllerType::Mobile : ControllerType::PcAndConsole)
        << "the chosen scheme outlives the reload";
  }
}

// Under touch controls, from the parlour: a tap on the daybed hides the player, a drag on
// the right of the screen looks round from under it, and the HUD's button leads out.
TEST(SandboxSchemes, UnderTouchControlsAPlayerHidesLooksRoundAndComesOut) {
  SandboxScheme game(true);
  TestKit::TestWorld& tw = game.tw();
  Game().spawner->canSpawn = false;
  // This reference serves the whole test because the level is not loaded again in it.
  HeroPlayerScript& hero = *Game().player;
  // The controller is off while the position is written, so the player is placed outright instead
  // of being walked there; y keeps its current height.
  hero.characterController->SetEnabled(false);
  hero.transform().SetPosition({-4.6f, hero.transform().Position().y, -6.9f});
  hero.characterController->SetEnabled(true);
  tw.Step(10);
  Vector3 mattress = tw.Find("Parlour daybed")->transform().Position() + Vector3{0, 0.7f, 0};
  Vector3 to = mattress - Camera::Main()->transform().Position();
  // Yaw is 0 along +z and grows toward +x: an offset of (1, 0, 1) gives 45 degrees.
  Game().look->h = std::atan2(to.x, to.z) * Mathf::Rad2Deg;
  // Negated because a positive v looks down: a target 1 below the eye and 1 away gives 45.
  Game().look->v = -std::atan2(to.y, std::hypot(to.x, to.z)) * Mathf::Rad2Deg;
  tw.Step(20);
  GameObject* out = game.Hud().Button_HideOut;
  ASSERT_TRUE(out);
  EXPECT_FALSE(out->ActiveInHierarchy());

  // The centre of the screen, where the view was just aimed, so the tap lands on the daybed.
  game.Press({1200, 540});
  ASSERT_TRUE(hero.isHiding) << "the tap on the daybed hid the player";
  EXPECT_TRUE(out->ActiveInHierarchy());
  EXPECT_FALSE(game.Hud().Panel_GameUI->ActiveSelf());

  Transform& view = tw.Find("Parlour daybed/View")->transform();
  // Copied before the drag, as the rotation to measure the turn against.
  Quaternion straight = view.LocalRotation();
  tw.input().Push(InputEvent::Touch(InputEvent::Type::TouchDown, 1, {1800, 500}));
  tw.Step();
  for (int frame = 1; frame <= 10; ++frame) {
    tw.input().Push(InputEvent::Touch(InputEvent::Type::TouchMove, 1, {1800.0f + frame * 20, 500}));
    tw.Step();
  }
  tw.input().Push(InputEvent::Touch(InputEvent::Type::TouchUp, 1, {2000, 500}));
  tw.Step();
  EXPECT_GT(Quaternion::Angle(straight, view.LocalRotation()), 5) << "looked round from under the bed";
  EXPECT_TRUE(hero.isHiding);

  tw.RunFor(0.3f);
  game.Press({1200, 540 - 380});
  EXPECT_FALSE(hero.isHiding) << "the HUD's button led out";
  EXPECT_TRUE(hero.gameObject().ActiveSelf());
  EXPECT_FALSE(out->ActiveInHierarchy());
  EXPECT_TRUE(game.Hud().Panel_GameUI->ActiveSelf());
}

}  // namespace
