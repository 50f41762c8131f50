/*
 * Drives the player's motor with keys, direct calls and the joystick, and checks its speed, jumps,
 * landings, crouch, stamina and shoving of boxes. Time is counted in steps of a sixtieth of a
 * second, so 60 steps are one second. Key taps are a press, a step, a release and another step,
 * because jumping acts on the release.
 */
#include <gtest/gtest.h>

#include "core/GameContext.h"
#include "game/Heard.h"
#include "game/SliceWorld.h"
#include "hud/SimpleJoystick.h"
#include "platform/Input.h"

using namespace Platform;
using namespace Gravemoor;
using GameTests::FieldsOf;
using GameTests::SliceWorld;

namespace {

TEST(Motor, FirstFrameSpeedIsRoundedAndThenSnapsToTheTarget) {
  SliceWorld tw;
  tw.Press(KeyCode::W);
  tw.Step();
  // A sixth of the target of 4, 0.6667, rounded to three decimals.
  EXPECT_FLOAT_EQ(tw.Motor()._speed, 0.667f);
  tw.Step(60);
  EXPECT_FLOAT_EQ(tw.Motor()._speed, 4.0f);
  EXPECT_NEAR(tw.Capsule().Velocity().z, 4.0f, 0.05f);
}

TEST(Motor, JumpStartsAtSixMetresASecondAndPeaksNearItsHeight) {
  SliceWorld tw;
  tw.Step(30);  // settle on the floor
  float ground = tw.Player().Position().y;
  tw.Press(KeyCode::Space);
  tw.Step();
  tw.Release(KeyCode::Space);
  tw.Step();  // the jump fires on the release
  float peak = ground;
  // The launch speed less one frame of gravity: 6 - 15 / 60 = 5.75.
  EXPECT_NEAR(tw.Motor()._verticalVelocity, 6.0f - 15.0f / 60, 0.01f);
  for (int i = 0; i < 60; ++i) {
    tw.Step();
    peak = std::max(peak, tw.Player().Position().y);
  }
  // The height follows from the same numbers: 6 * 6 / (2 * 15) = 1.2. The flight takes 2 * 6 / 15
  // = 0.8 seconds, or 48 frames, so the loop's 60 cover the landing.
  EXPECT_NEAR(peak - ground, 1.2f, 0.1f);
  EXPECT_NEAR(tw.Player().Position().y, ground, 0.1f);  // landed again, within the skin width
}

// Under a gravity of 15 a jump lands at about 6 metres a second and a drop of one metre at about
// 5.5, but a drop of three at about 9.5. The cases therefore lie on both sides of the speed that
// earns a thud.
TEST(Motor, ADropLandsWithAThudAndAJumpDoesNot) {
  struct Case {
    const char* what;
    float dropFrom;  // metres above the floor the player starts; 0 jumps instead
    int thuds;
  };
  for (Case c : {Case{"a jump", 0, 0}, Case{"a drop of a metre", 1, 0}, Case{"a drop of three metres", 3, 1}}) {
    SliceWorld tw([](nlohmann::json& level) {
      FieldsOf(level, "audio", "AudioManager")["Audio_Landing"] = "sounds/landing.wav";
    });
    tw.Step(30);
    // Called to discard the sounds started while settling, so that only the landing under test is
    // counted.
    GameTests::SoundsStarted(tw);
    if (c.dropFrom > 0) {
      tw.Capsule().SetEnabled(false);
      tw.Player().SetPosition(tw.Player().Position() + Vector3{0, c.dropFrom, 0});
      tw.Capsule().SetEnabled(true);
    } else {
      tw.Motor().Jump();
    }
    tw.Step(120);
    int thuds = 0;
    for (const auto& s : GameTests::SoundsStarted(tw)) thuds += s.clip == "sounds/landing.wav";
    EXPECT_EQ(thuds, c.thuds) << c.what;
  }
}

TEST(Motor, ASecondJumpInMidAirWaitsForTheCooldown) {
  SliceWorld tw;
  tw.Motor().Jump();
  EXPECT_FALSE(tw.Motor().canJump);
  // The second call must leave this speed untouched; a fresh launch after some frames of gravity
  // would not be told apart by the flag alone.
  float v = tw.Motor()._verticalVelocity;
  tw.Motor().Jump();
  EXPECT_EQ(tw.Motor()._verticalVelocity, v);
  tw.Step(61);
  EXPECT_TRUE(tw.Motor().canJump);
}

TEST(Motor, CrouchAndStandSetTheCapsuleAndTheHeadBobStaysWithinItsRange) {
  SliceWorld tw;
  tw.Press(KeyCode::LeftControl);
  tw.Step();
  tw.Release(KeyCode::LeftControl);
  tw.Step();
  EXPECT_FLOAT_EQ(tw.Capsule().height, 1.25f);
  EXPECT_TRUE(tw.Motor().isCrouching);
  tw.Motor().Crouch();
  EXPECT_FLOAT_EQ(tw.Capsule().height, 2.0f);

  tw.Press(KeyCode::W);
  // Both start outside the possible range, so the first sample replaces them. Walking then moves
  // the height 0.05 either side of the standing 2.0.
  float lowest = 10, highest = 0;
  for (int i = 0; i < 120; ++i) {
    tw.Step();
    lowest = std::min(lowest, tw.Capsule().height);
    highest = std::max(highest, tw.Capsule().height);
  }
  EXPECT_NEAR(lowest, 1.95f, 0.01f);
  EXPECT_NEAR(highest, 2.05f, 0.01f);
}

TEST(Motor, SprintLastsFourSecondsBreathesOnceAndRefillsInTen) {
  SliceWorld tw;
  tw.Press(KeyCode::LeftShift);
  tw.Press(KeyCode::W);
  // One frame short of four seconds. Draining 100 in 240 frames takes about 0.42 a frame, so a
  // last sliver is left for the two steps below to use up.
  tw.Step(239);
  EXPECT_GT(tw.Motor().Stamina, 0);
  EXPECT_FLOAT_EQ(tw.Motor()._speed, 6.0f);
  tw.Release(KeyCode::W);
  tw.Step(2);
  EXPECT_EQ(tw.Motor().Stamina, 0);
  tw.Step(60);  // exhausted: walking speed, no drain, no refill while the key is held
  EXPECT_EQ(tw.Motor().Stamina, 0);
  EXPECT_NEAR(tw.Hud().Slider_Stamina->FillAmount(), 0, 1e-6);
  tw.Release(KeyCode::LeftShift);
  // Five seconds at 10 a second give 50. The 301 frames after that run one past the full ten
  // seconds, and the value must stop at exactly 100.
  tw.Step(300);
  EXPECT_NEAR(tw.Motor().Stamina, 50, 0.5f);
  EXPECT_NEAR(tw.Hud().Slider_Stamina->FillAmount(), 0.5f, 0.01f);
  tw.Step(301);
  EXPECT_EQ(tw.Motor().Stamina, 100);
}

TEST(Motor, KeysDoNothingInTheTouchScheme) {
  SliceWorld tw([](nlohmann::json& level) {
    FieldsOf(level, "manager", "GravemoorGameManager")["controllerType"] = "Mobile";
  });
  tw.Step(30);
  float y = tw.Player().Position().y;
  for (KeyCode key : {KeyCode::Space, KeyCode::LeftControl, KeyCode::RightControl}) {
    tw.Hold(key, 2);
    tw.Step();
  }
  tw.Step(10);
  EXPECT_NEAR(tw.Player().Position().y, y, 0.01f);
  EXPECT_FALSE(tw.Motor().isCrouching);
  tw.Motor().Jump();  // the on-screen button's path still works
  EXPECT_GT(tw.Motor()._verticalVelocity, 5);
}

TEST(Motor, TheJoystickWalksInTheTouchScheme) {
  SliceWorld tw([](nlohmann::json& level) {
    FieldsOf(level, "manager", "GravemoorGameManager")["controllerType"] = "Mobile";
  });
  ASSERT_TRUE(tw.Motor().Enabled());
  Game().joystick->VerticalValue = 0.05f;  // barely tilted: still the full speed
  tw.Step(60);
  EXPECT_FLOAT_EQ(tw.Motor()._speed, 4.0f);
  // A second at full speed would cover 4 metres; the lower bound leaves room for speeding up.
  EXPECT_GT(tw.Player().Position().z, 2.5f);
}

TEST(Motor, BodyTurnsToTheCameraHeading) {
  SliceWorld tw;
  // A heading of 90 faces +x, which is why W then raises x instead of z.
  tw.Look().h = 90;
  tw.Step(60);
  EXPECT_NEAR(tw.Player().EulerAngles().y, 90, 0.5f);
  tw.Press(KeyCode::W);
  tw.Step(30);
  EXPECT_GT(tw.Player().Position().x, 1);
}

TEST(Push, WalkingIntoABoxShovesIt) {
  SliceWorld tw;
  Rigidbody* box = tw.Find("Box")->GetComponent<Rigidbody>();
  tw.Look().h = 180;  // face the box at z = -3
  tw.Step(30);
  tw.Press(KeyCode::W);
  tw.Step(60);
  tw.Release(KeyCode::W);
  EXPECT_LT(box->transform().Position().z, -3.3f);
}

// Starts the player three metres up, directly over the box at z = -3, so the contact comes from
// above and the box must keep its x and z.
TEST(Push, LandingOnABoxDoesNotShoveIt) {
  SliceWorld fall([](nlohmann::json& level) {
    for (auto& o : level["objects"])
      if (o.value("id", "") == "player") o["position"] = {0, 3, -3};
  });
  Rigidbody* other = fall.Find("Box")->GetComponent<Rigidbody>();
  fall.Step(60);
  Vector3 p = other->transform().Position();
  EXPECT_NEAR(p.x, 0, 0.05f);
  EXPECT_NEAR(p.z, -3, 0.05f);
}

}  // namespace
