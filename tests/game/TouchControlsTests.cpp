#include <gtest/gtest.h>

#include <cmath>

#include "core/GameContext.h"
#include "game/SliceWorld.h"
#include "hud/SimpleJoystick.h"
#include "hud/Touchpad.h"
#include "platform/Input.h"

using namespace Platform;
using namespace Gravemoor;
using GameTests::FieldsOf;
using GameTests::SliceWorld;

namespace {

// The slice's full HUD under touch controls on a 2400 x 1080 phone (one canvas unit is one
// pixel there): the joystick takes the left half with its base at (300, 300), the look pad
// the right half.
GameTests::Patch Touch(nlohmann::json joystick = nlohmann::json::object(),
                       nlohmann::json touchpad = nlohmann::json::object()) {
  // Captures by value, since the patch runs after this function has returned. The full HUD goes in
  // first, because swapping it later would discard the edits made below.
  return [=](nlohmann::json& level) {
    GameTests::UseFullHud(level, "Mobile");
    // An empty `{}` passed by a test arrives as a JSON null, not an object, and update would throw
    // on it. These fields are merged into the authored ones, whereas the touchpad's are replaced
    // as a whole, so there an empty object leaves none set.
    if (joystick.is_object()) FieldsOf(level, "joystick", "SimpleJoystick").update(joystick);
    std::function<void(nlohmann::json&)> find = [&](nlohmann::json& objects) {
      for (auto& o : objects) {
        if (o.value("id", "") == "touchpad")
          for (auto& c : o["components"])
            if (c["kind"] == "Touchpad" && touchpad.is_object()) c["fields"] = touchpad;
        if (o.contains("children")) find(o["children"]);
      }
    };
    find(level["objects"]);
  };
}

SimpleJoystick& Stick() { return *Game().joystick; }
Touchpad& Pad() { return *Game().touchpad; }
Vector2 Anchored(const Handle<Image>& image) { return image->Rect()->AnchoredPosition(); }

// One touch on the joystick: the finger goes down, makes one move per frame, and the results are
// compared before it is lifted. Points are in screen pixels, which equal canvas units here.
struct StickCase {
  const char* name;
  nlohmann::json fields;
  Vector2 down;
  std::vector<Vector2> moves;
  float horizontal, vertical;
  Vector2 base;   // the base's anchored position after the moves
  Vector2 stick;  // the stick's
};

TEST(TouchControls, TheJoystickFollowsTheFingerWithinItsRange) {
  const float d = 0.70710678f;
  // The range is 50 units, so 25 to the right reads 25 / 50 = 0.5. Moving 80 up overshoots by 30:
  // the value stops at 1 and the base follows to y = 530. Back at 570 the offset is 40, hence 0.8.
  // The diagonal offset (100, 100) is cut to length 50, giving 0.707 on each axis. Without
  // snapping, a touch at x = 400 lies 100 from the rest point at 300, so it reads 1 with the stick
  // at 350.
  const StickCase cases[] = {
      {"25 units right of the touch", {}, {600, 500}, {{625, 500}}, 0.5f, 0, {600, 500}, {625, 500}},
      {"80 up drags the base 30 up", {}, {600, 500}, {{600, 580}}, 0, 1, {600, 530}, {600, 580}},
      {"then 10 back down reads 0.8 from the moved base", {}, {600, 500}, {{600, 580}, {600, 570}}, 0, 0.8f,
       {600, 530}, {600, 570}},
      {"without MoveBase the stick stops at the range", {{"MoveBase", false}}, {600, 500}, {{600, 580}}, 0, 1,
       {600, 500}, {600, 550}},
      {"a full diagonal is never (1, 1)", {}, {600, 500}, {{700, 600}}, d, d, {700 - 50 * d, 600 - 50 * d},
       {700, 600}},
      {"a horizontal stick ignores vertical movement", {{"JoystickMoveAxis", "Horizontal"}}, {600, 500},
       {{630, 540}}, 0.6f, 0, {600, 500}, {630, 500}},
      {"without SnapsToFinger the touch itself deflects from the rest point", {{"SnapsToFinger", false}},
       {400, 300}, {}, 1, 0, {300, 300}, {350, 300}},
  };
  for (const StickCase& c : cases) {
    SCOPED_TRACE(c.name);
    SliceWorld tw(Touch(c.fields), 2400, 1080);
    // The finger's number is 3 with no other finger down, so the stick must follow whichever
    // finger touched it, not finger 0.
    tw.FingerDown(3, c.down);
    tw.Step();
    for (Vector2 at : c.moves) {
      tw.FingerMove(3, at);
      tw.Step();
    }
    EXPECT_NEAR(Stick().HorizontalValue, c.horizontal, 1e-4f);
    EXPECT_NEAR(Stick().VerticalValue, c.vertical, 1e-4f);
    EXPECT_NEAR(Anchored(Stick().JoystickBase).x, c.base.x, 1e-3f);
    EXPECT_NEAR(Anchored(Stick().JoystickBase).y, c.base.y, 1e-3f);
    EXPECT_NEAR(Anchored(Stick().Stick).x, c.stick.x, 1e-3f);
    EXPECT_NEAR(Anchored(Stick().Stick).y, c.stick.y, 1e-3f);

    // Lifts the finger where it last was, so the release brings no movement of its own.
    tw.FingerUp(3, c.moves.empty() ? c.down : c.moves.back());
    tw.Step();
    EXPECT_EQ(Stick().HorizontalValue, 0);
    EXPECT_EQ(Stick().VerticalValue, 0);
    EXPECT_EQ(Anchored(Stick().JoystickBase), (Vector2{300, 300})) << "back at its authored place";
    EXPECT_EQ(Anchored(Stick().Stick), (Vector2{300, 300}));
  }
}

TEST(TouchControls, AJoystickThatHidesOnReleaseShowsOnlyUnderAFinger) {
  SliceWorld tw(Touch({{"HideOnRelease", true}}), 2400, 1080);
  GameObject& base = Stick().JoystickBase->gameObject();
  EXPECT_FALSE(base.ActiveSelf());
  tw.FingerDown(0, {500, 500});
  tw.Step();
  EXPECT_TRUE(base.ActiveSelf());
  EXPECT_TRUE(Stick().Stick->gameObject().ActiveSelf());
  tw.FingerUp(0, {500, 500});
  tw.Step();
  EXPECT_FALSE(base.ActiveSelf());
}

TEST(TouchControls, TheLookPadReadsEachFramesMovementAndAStillFingerNone) {
  SliceWorld tw(Touch(), 2400, 1080);
  tw.FingerDown(1, {1800, 500});
  tw.Step();
  tw.FingerMove(1, {1806, 499});
  tw.FingerMove(1, {1812, 497});
  tw.Step();
  EXPECT_EQ(Pad().HorizontalValue, 12) << "two moves in one frame add up";
  EXPECT_EQ(Pad().VerticalValue, -3);
  tw.Step();
  EXPECT_EQ(Pad().HorizontalValue, 0) << "the frame after, the finger rests";
  EXPECT_EQ(Pad().VerticalValue, 0);
}

// A flick: 40 pixels a frame for two frames, lifted at the second. With inertia the view
// glides on from the finger's speed, losing Friction per second, and is all but still a
// tenth of a second later; without it, it stops at once.
TEST(TouchControls, AReleasedFlickGlidesBrieflyOrNotAtAll) {
  for (bool inertia : {true, false}) {
    SCOPED_TRACE(inertia);
    SliceWorld tw(Touch({}, {{"PreserveInertia", inertia}}), 2400, 1080);
    tw.FingerDown(1, {1800, 500});
    tw.Step();
    tw.FingerMove(1, {1840, 500});
    tw.Step();
    tw.FingerMove(1, {1880, 500});
    tw.FingerUp(1, {1880, 500});
    tw.Step();
    const float speed = 40 * 60.0f, lift = Pad().HorizontalValue;
    EXPECT_NEAR(lift, inertia ? 40 + speed * std::exp(-30 / 60.0f) / 60 : 40, 1e-3f);
    float glide = 0;
    for (int frame = 0; frame < 6; ++frame) {
      tw.Step();
      glide += Pad().HorizontalValue;
    }
    EXPECT_LT(Pad().HorizontalValue, inertia ? 40 * 0.05f : 1e-6f) << "a tenth of a second on";
    EXPECT_LT(glide, inertia ? speed / 30 : 1e-6f);
  }
}

// What a new player met once: a held joystick walked nowhere and the look pad turned
// nothing. Left thumb walks forward, right thumb turns, both at once.
TEST(TouchControls, TheLeftThumbWalksWhileTheRightThumbLooks) {
  SliceWorld tw(Touch(), 2400, 1080);
  Vector3 start = tw.Player().Position();
  float yaw = tw.Look().h;
  tw.FingerDown(0, {500, 400});
  tw.FingerDown(1, {1800, 500});
  tw.Step();
  for (int frame = 0; frame < 60; ++frame) {
    tw.FingerMove(0, {500, float(400 + std::min(60, frame * 5))});
    tw.FingerMove(1, {1800.0f + frame + 1, 500});
    tw.Step();
    EXPECT_GT(Stick().VerticalValue, frame > 0 ? 0.0f : -1.0f);
  }
  EXPECT_EQ(Stick().VerticalValue, 1);
  EXPECT_EQ(Pad().HorizontalValue, 1);
  EXPECT_NEAR(tw.Look().h - yaw, 60 * 180 / 2400.0f, 1e-3f) << "turned right";
  Vector3 moved = tw.Player().Position() - start;
  EXPECT_GT(std::hypot(moved.x, moved.z), 1.2f) << "walked";
  tw.FingerUp(0, {500, 460});
  tw.FingerUp(1, {1860, 500});
  tw.Step();
  EXPECT_EQ(Stick().VerticalValue, 0);
}

// In a desktop window under touch controls the mouse is the one finger: a drag on the stick
// walks, and a drag on the pad turns.
TEST(TouchControls, TheMouseStandsInForOneFinger) {
  SliceWorld tw(Touch(), 2400, 1080);
  auto mouse = [&](Vector2 at, int button) {
    tw.input().Push(Engine::InputEvent::MouseMotion(at, {}));
    if (button >= 0) tw.input().Push(Engine::InputEvent::MouseButton(0, button == 1));
    tw.Step();
  };
  mouse({500, 400}, 1);
  mouse({500, 440}, -1);
  EXPECT_NEAR(Stick().VerticalValue, 0.8f, 1e-4f);
  mouse({500, 440}, 0);
  EXPECT_EQ(Stick().VerticalValue, 0);
  float h = tw.Look().h;
  mouse({1800, 500}, 1);
  mouse({1806, 500}, -1);
  EXPECT_EQ(Pad().HorizontalValue, 6);
  EXPECT_NEAR(tw.Look().h - h, 6 * 180 / 2400.0f, 1e-3f);
  mouse({1806, 500}, 0);
}

// A finger on the stick when the pause menu hides the controls lets go of it: after
// continuing, the player does not walk on alone.
TEST(TouchControls, PausingWithAThumbOnTheStickLetsGoOfIt) {
  SliceWorld tw(Touch(), 2400, 1080);
  tw.FingerDown(0, {500, 400});
  tw.Step();
  tw.FingerMove(0, {500, 480});
  tw.Step();
  ASSERT_EQ(Stick().VerticalValue, 1);
  // Finger 0 stays down throughout, so the stick's return to 0 comes from pausing and not from a
  // release.
  tw.Tap({2400 - 90, 1080 - 90}, 1);  // the pause button, with the other thumb
  ASSERT_TRUE(tw.Hud().isPaused);
  EXPECT_EQ(Stick().VerticalValue, 0);
  // Only queued here: the world sees the finger lift in the first of the 30 frames below, after
  // the game has continued.
  tw.FingerUp(0, {500, 480});
  tw.Hud().Click_Continue();
  Vector3 at = tw.Player().Position();
  tw.Step(30);
  EXPECT_EQ(Stick().VerticalValue, 0);
  EXPECT_LT((tw.Player().Position() - at).Magnitude(), 0.05f);
}

}  // namespace
