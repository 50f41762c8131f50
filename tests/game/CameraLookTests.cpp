#include <gtest/gtest.h>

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
    ASSERT_GE(tw.Look().h, -360);
    ASSERT_LE(tw.Look().h, 360);
  }
}

TEST(CameraLook, MouseGainFollowsTheStoredSensitivityFromTheNextFrame) {
  SliceWorld tw;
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

TEST(CameraLook, TouchpadTurnsTheYawTargetAndTheCameraFollowsGradually) {
  // A finger on the look pad (the right half of the phone's screen) drags 10 pixels in one
  // frame and lifts in the next; without inertia the pad reads 10 for exactly that frame.
  SliceWorld tw([](nlohmann::json& level) {
    GameTests::UseFullHud(level, "Mobile");
    FieldsOf(level, "touchpad", "Touchpad")["PreserveInertia"] = false;
  }, 2400, 1080);
  tw.FingerDown(0, {1800, 500});
  tw.Step();
  float h = tw.Look().h;
  tw.FingerMove(0, {1810, 500});
  tw.Step();
  EXPECT_EQ(Game().touchpad->HorizontalValue, 10);
  EXPECT_NEAR(tw.Look().h - h, 41.7f, 0.05f);
  tw.FingerUp(0, {1810, 500});
  float yaw = Mathf::DeltaAngle(0, tw.Look().transform().EulerAngles().y);
  EXPECT_NEAR(yaw, 41.7f * 0.1525f, 0.5f);
  tw.Step(60);
  EXPECT_NEAR(Mathf::DeltaAngle(0, tw.Look().transform().EulerAngles().y), 41.7f, 0.1f);
}

TEST(CameraLook, ShakeMovesButNeverRollsAndDiesOut) {
  SliceWorld tw;
  tw.Look().fCamShakeImpulse = 0.5f;
  float roll = 0;
  int frames = 0;
  while (tw.Look().fCamShakeImpulse > 0 && frames < 200) {
    tw.MoveMouse({7, 3});
    tw.Step();
    ++frames;
    roll = std::max(roll, std::fabs(Mathf::DeltaAngle(0, tw.Look().transform().EulerAngles().z)));
  }
  EXPECT_NEAR(frames / 60.0f, 0.95f, 0.1f);
  EXPECT_LT(roll, 0.01f);
}

TEST(HandSway, HandsTrailAFastTurnButKeepTheirPosition) {
  SliceWorld tw;
  tw.Step(30);
  Transform& hands = Game().hands->transform();
  Transform& point = Game().hands->positionTarget->transform();
  tw.Look().h += 90;
  tw.Step(5);
  float cameraYaw = tw.Look().transform().EulerAngles().y;
  float handsYaw = hands.EulerAngles().y;
  EXPECT_LT(Mathf::DeltaAngle(0, handsYaw), Mathf::DeltaAngle(0, cameraYaw) - 5);
  EXPECT_LT(Vector3::Distance(hands.Position(), point.Position()), 1e-4f);
  tw.Step(120);
  Vector3 aim = Game().hands->target->Position() - hands.Position();
  EXPECT_NEAR(Mathf::DeltaAngle(hands.EulerAngles().y, Quaternion::LookRotation(aim).EulerAngles().y), 0, 1);
}

}  // namespace
