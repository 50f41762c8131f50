/*
 * Feeds mouse moves and finger drags into a stepped slice and checks how far the view turns, where
 * it stops and how the hands follow. Input is queued first and takes effect in the next Step, so
 * each reading comes after one. Each test builds its own world, and the drag test one for each
 * case.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GameContext.h"
#include "game/SliceWorld.h"
#include "hud/Touchpad.h"
#include "platform/Input.h"
#include "platform/Preferences.h"
#include "player/FPSHandRotator.h"

using namespace Platform;
using namespace Gravemoor;
using GameTests::FieldsOf;
using GameTests::SliceWorld;

namespace {

TEST(CameraLook, PitchIsClampedAndYawWrapsWithinAFullTurn) {
  SliceWorld tw;
  // Looking up lowers the pitch value, hence the limit of -60 here and of 60 after the opposite
  // move.
  tw.MoveMouse({0, 1000});  // far up: 100 degrees
  tw.Step();
  EXPECT_GT(Input::GetAxis("Mouse Y"), 0);
  EXPECT_FLOAT_EQ(tw.Look().v, -60);
  tw.MoveMouse({0, -4000});
  tw.Step();
  EXPECT_FLOAT_EQ(tw.Look().v, 60);

  for (int i = 0; i < 40; ++i) {
    tw.MoveMouse({1000, 0});
    tw.Step();
    // Checked after each move, since a single value out of range would be hidden by later
    // wrapping.
    ASSERT_GE(tw.Look().h, -360);
    ASSERT_LE(tw.Look().h, 360);
  }
}

TEST(CameraLook, MouseGainFollowsTheStoredSensitivityFromTheNextFrame) {
  SliceWorld tw;
  // A plain difference of h, valid only while the small turns stay clear of the wrap at a full
  // turn.
  auto turn = [&] {
    float before = tw.Look().h;
    tw.MoveMouse({50, 0});
    tw.Step();
    return tw.Look().h - before;
  };
  float normal = turn();
  EXPECT_NEAR(normal, Input::GetAxis("Mouse X") * 250, 1e-3);
  Preferences::SetFloat("MouseSensivity", 2);
  EXPECT_NEAR(turn(), 2 * normal, 1e-3);
}

// A drag on the look pad, on a phone and on a small screen, with the finger resting a tenth
// of a second after it: the view turns by the drag's share of the screen's width (the whole
// width is half a turn) times the stored sensitivity, and it has stopped by then.
TEST(CameraLook, ALookPadDragTurnsByItsShareOfTheScreenWidthAndStopsWithTheFinger) {
  struct Case {
    int width, height;
    // A drag of 320 px on a 1280 px screen is a quarter of the width: 45 degrees, or 90 at
    // sensitivity 2. One pixel there is 0.14 degrees.
    float sensitivity, drag;  // pixels, over a quarter of a second
  } cases[] = {{2400, 1080, 1, 1}, {2400, 1080, 1, 600}, {1280, 720, 1, 1}, {1280, 720, 1, 320}, {1280, 720, 2, 320}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " wide, sensitivity " + std::to_string(c.sensitivity) + ", " +
                 std::to_string(c.drag) + " px");
    SliceWorld tw([](nlohmann::json& level) { GameTests::UseFullHud(level, "Mobile"); }, c.width, c.height);
    Preferences::SetFloat("MouseSensivity", c.sensitivity);
    auto yaw = [&] { return tw.Look().transform().EulerAngles().y; };
    const Vector2 at{c.width * 0.75f, c.height * 0.5f};
    tw.FingerDown(0, at);
    tw.Step();
    const float before = yaw();
    // Fifteen even moves, one per frame, make the quarter of a second.
    for (int i = 1; i <= 15; ++i) {
      tw.FingerMove(0, at + Vector2{c.drag * float(i) / 15, 0});
      tw.Step();
    }
    tw.Step(6);
    // DeltaAngle takes the short way round, so a yaw that passes 360 does not spoil the
    // difference.
    const float turned = Mathf::DeltaAngle(before, yaw()), expected = c.drag * 180 / float(c.width) * c.sensitivity;
    EXPECT_NEAR(turned, expected, expected * 0.02f);
    if (c.drag == 1) EXPECT_LT(turned, 0.2f) << "a pixel is well under a degree";
    // The finger is still down for this half second; holding it still must add no turn.
    tw.Step(30);
    EXPECT_NEAR(Mathf::DeltaAngle(before, yaw()), turned, 0.05f) << "still with the finger";
    tw.FingerUp(0, at + Vector2{c.drag, 0});
    tw.Step();
  }
}

TEST(CameraLook, ShakeMovesButNeverRollsAndDiesOut) {
  SliceWorld tw;
  tw.Look().fCamShakeImpulse = 0.5f;
  float roll = 0;
  int frames = 0;
  // The frame limit ends the loop if the impulse never decays.
  while (tw.Look().fCamShakeImpulse > 0 && frames < 200) {
    tw.MoveMouse({7, 3});
    tw.Step();
    ++frames;
    roll = std::max(roll, std::fabs(Mathf::DeltaAngle(0, tw.Look().transform().EulerAngles().z)));
  }
  // 0.95 s is 57 frames; 51 to 63 pass.
  EXPECT_NEAR(frames / 60.0f, 0.95f, 0.1f);
  EXPECT_LT(roll, 0.01f);
}

TEST(HandSway, HandsTrailAFastTurnButKeepTheirPosition) {
  SliceWorld tw;
  tw.Step(30);
  Transform& hands = Game().hands->transform();
  Transform& point = Game().hands->positionTarget->transform();
  // Writing the yaw turns the view at once, so after five frames the hands must still lag by more
  // than 5 degrees.
  tw.Look().h += 90;
  tw.Step(5);
  float cameraYaw = tw.Look().transform().EulerAngles().y;
  float handsYaw = hands.EulerAngles().y;
  EXPECT_LT(Mathf::DeltaAngle(0, handsYaw), Mathf::DeltaAngle(0, cameraYaw) - 5);
  EXPECT_LT(Vector3::Distance(hands.Position(), point.Position()), 1e-4f);
  tw.Step(120);
  // Given two seconds, the hands have caught up and point at their target.
  Vector3 aim = Game().hands->target->Position() - hands.Position();
  EXPECT_NEAR(Mathf::DeltaAngle(hands.EulerAngles().y, Quaternion::LookRotation(aim).EulerAngles().y), 0, 1);
}

}  // namespace
