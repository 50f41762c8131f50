/*
 * Feeds raw key, mouse, touch and stick events into a test world and checks what the game-facing
 * Input and Cursor calls return after each frame. Tests queue events first, then step, then read;
 * a probe component also keeps a line per frame for tests that look at a whole sequence. Bindings
 * come from the test itself or, where it sets none, from the project the world loads. The later
 * tests cover project files with faulty bindings and the table of key names.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/LogSink.h"
#include "input/InputProbe.h"
#include "testkit/TestWorld.h"

using namespace Platform;
using Engine::InputEvent;
using Type = Engine::InputEvent::Type;

namespace {

// Any type other than MouseDown makes a release.
InputEvent Mouse(Type type, int button) { return InputEvent::MouseButton(button, type == Type::MouseDown); }
InputEvent Finger(Type type, int finger, Vector2 position) { return InputEvent::Touch(type, finger, position); }
// Position and delta are passed on separately; neither is worked out from the other.
InputEvent MouseMove(Vector2 position, Vector2 delta) { return InputEvent::MouseMotion(position, delta); }
InputEvent Stick(Engine::StickAxis stick, float value) { return InputEvent::Stick(stick, value); }

// Sensitivity and gravity are rates per second. At the default of 3, a frame of 0.1 s moves the
// axis by 0.3, the step seen in the tables below.
Engine::AxisBinding KeyAxis(std::string name, bool snap, float sensitivity = 3, float gravity = 3) {
  Engine::AxisBinding a;
  a.name = std::move(name);
  a.positiveKeys = {"D", "RightArrow"};
  a.negativeKeys = {"A", "LeftArrow"};
  a.sensitivity = sensitivity;
  a.gravity = gravity;
  a.snap = snap;
  return a;
}

// Here sensitivity is a plain factor on the device's value, not a rate, and values inside the dead
// zone read as zero.
Engine::AxisBinding DeviceAxis(std::string name, std::string device, float sensitivity, float deadZone = 0.001f) {
  Engine::AxisBinding a;
  a.name = std::move(name);
  a.deviceAxis = std::move(device);
  a.sensitivity = sensitivity;
  a.deadZone = deadZone;
  return a;
}

class InputFrames : public ::testing::Test {
 protected:
  // Expects bindings without faults and shows the first one otherwise; tests that want faults call
  // SetBindings directly. A failure leaves this helper but not the calling test.
  void Bind(const std::vector<Engine::AxisBinding>& axes, const std::vector<Engine::ButtonBinding>& buttons = {}) {
    auto faults = tw.input().SetBindings(axes, buttons);
    ASSERT_TRUE(faults.empty()) << faults[0];
  }
  void Push(const InputEvent& e) { tw.input().Push(e); }

  TestKit::TestWorld tw;
};

// "down" and "up" mark the frame of the change, while "held" is the state after the frame's
// events, so the frame of the release shows "up" without "held".
TEST_F(InputFrames, KeysAndButtonsAreDownAndUpForExactlyOneFrame) {
  auto& probe = InputTests::AddProbe();
  tw.Press(KeyCode::E);
  Push(Mouse(Type::MouseDown, 0));
  tw.Step();
  tw.Step();
  tw.Press(KeyCode::E);  // a key repeat while held is not a new press
  tw.Release(KeyCode::E);
  Push(Mouse(Type::MouseUp, 0));
  tw.Step();
  tw.Step();
  EXPECT_EQ(probe.seen, (std::vector<std::string>{"1:E held down | mouse held down", "2:E held | mouse held",
                                                   "3:E up | mouse up", "4:E | mouse"}));
}

TEST_F(InputFrames, APressAndReleaseWithinOneFrameShowsDownAndUpOnce) {
  auto& probe = InputTests::AddProbe();
  // Set before the first step, so both lines report button 1. Nothing is still down at the end of
  // frame 1, hence "down up" without "held".
  probe.mouseButton = 1;
  tw.Press(KeyCode::E);
  tw.Release(KeyCode::E);
  Push(Mouse(Type::MouseDown, 1));
  Push(Mouse(Type::MouseUp, 1));
  tw.Step(2);
  EXPECT_EQ(probe.seen, (std::vector<std::string>{"1:E down up | mouse down up", "2:E | mouse"}));
}

// One key axis stepped at 0.1 s a frame: which keys are held, then the smoothed and raw values.
struct AxisStep {
  int held;  // +1 "D", -1 "A", 2 both, 0 none
  float value, raw;
};
// One row of the table: a name for the test and the frames to step through, each starting from the
// axis value the one before it left.
struct AxisCase {
  const char* name;
  bool snap;
  std::vector<AxisStep> steps;
};

// Takes only the parameter interface, because InputFrames already derives from testing::Test and
// TestWithParam would bring in that base a second time.
class KeyAxes : public InputFrames, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(KeyAxes, MoveTowardTheKeysAndFallBack) {
  Bind({KeyAxis("Horizontal", GetParam().snap)});
  int held = 0;
  for (const AxisStep& s : GetParam().steps) {
    // Sends an event only when a key changes between two steps. A key that stays held gets no
    // repeated press, and one that was never down gets no release.
    auto set = [&](KeyCode key, bool want, bool was) {
      if (want && !was) tw.Press(key);
      if (!want && was) tw.Release(key);
    };
    set(KeyCode::D, s.held == 1 || s.held == 2, held == 1 || held == 2);
    set(KeyCode::A, s.held == -1 || s.held == 2, held == -1 || held == 2);
    // Updated after both keys are set, since each call compares the wanted state with the previous
    // step's.
    held = s.held;
    tw.Step(1, 0.1f);
    // The smoothed value adds up float steps and needs a tolerance; the raw one is exactly -1, 0
    // or 1.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), s.value, 1e-5f) << "frame " << Time::FrameCount();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), s.raw) << "frame " << Time::FrameCount();
  }
}

// Each frame moves the value by 3 * 0.1 = 0.3. Rising, 0.9 would become 1.2 and is capped at 1. On
// reversal from 0.6, snap drops to 0 and moves on in the same frame, giving -0.3, while without
// snap the value passes through 0.3 and 0 first. Holding both keys makes the raw value 0, and the
// axis falls back as if neither were held.
INSTANTIATE_TEST_SUITE_P(Table, KeyAxes, ::testing::Values(
    AxisCase{"RisesAtSensitivityAndStopsAtOne", true,
             {{1, 0.3f, 1}, {1, 0.6f, 1}, {1, 0.9f, 1}, {1, 1, 1}, {1, 1, 1}}},
    AxisCase{"FallsBackAtGravity", true, {{1, 0.3f, 1}, {1, 0.6f, 1}, {0, 0.3f, 0}, {0, 0, 0}, {0, 0, 0}}},
    AxisCase{"SnapsToZeroOnReversal", true, {{1, 0.3f, 1}, {1, 0.6f, 1}, {-1, -0.3f, -1}, {-1, -0.6f, -1}}},
    AxisCase{"WithoutSnapTurnsThroughZero", false, {{1, 0.3f, 1}, {1, 0.6f, 1}, {-1, 0.3f, -1}, {-1, 0, -1}, {-1, -0.3f, -1}}},
    AxisCase{"BothKeysCancelOut", true, {{1, 0.3f, 1}, {1, 0.6f, 1}, {2, 0.3f, 0}, {2, 0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputFrames, MouseAxesScaleThisFramesMotionAndRestAfterIt) {
  Bind({DeviceAxis("Mouse X", "mouse x", 0.5f), DeviceAxis("Mouse Y", "mouse y", 0.5f)});
  Push(MouseMove({110, 50}, {6, -2}));
  Push(MouseMove({114, 52}, {4, 2}));
  tw.Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 5);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), 0);
  EXPECT_EQ(Input::MousePosition(), Vector2(114, 52));
  tw.Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
  EXPECT_EQ(Input::MousePosition(), Vector2(114, 52));
}

TEST_F(InputFrames, AStickAndKeysShareAnAxisAndTheStrongerWins) {
  // Two bindings with one name feed the same axis. Sensitivity 100 brings the key to full value
  // within a single short frame, so the test need not wait for it to rise.
  Bind({KeyAxis("Horizontal", true, 100), DeviceAxis("Horizontal", "left stick x", 0.8f, 0.2f)});
  Push(Stick(Engine::StickAxis::LeftX, -0.1f));
  tw.Step();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0) << "inside the dead zone";
  Push(Stick(Engine::StickAxis::LeftX, -0.5f));
  tw.Step();
  // -0.5 * 0.8 = -0.4: past the dead zone the value is not rescaled to start from zero.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.4f) << "the stick times its sensitivity";
  tw.Press(KeyCode::D);
  tw.Step();
  // The stick is still at -0.5, yet the axis reads 1 and not 0.6: the value further from zero is
  // taken, and the two are not added.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
}

// A named button is held while at least one of its sources is. It goes down with the first source
// pressed and up with the last one released.
TEST_F(InputFrames, NamedButtonsFollowAnyOfTheirKeys) {
  Bind({}, {{"Fire1", {"LeftControl", "mouse 0"}}});
  tw.Press(KeyCode::LeftControl);
  tw.Step();
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));
  Push(Mouse(Type::MouseDown, 0));  // a second source while held is no new press
  tw.Step();
  EXPECT_TRUE(Input::GetButton("Fire1"));
  EXPECT_FALSE(Input::GetButtonDown("Fire1"));
  tw.Release(KeyCode::LeftControl);
  tw.Step();
  EXPECT_FALSE(Input::GetButtonUp("Fire1")) << "the mouse still holds it";
  Push(Mouse(Type::MouseUp, 0));
  tw.Step();
  EXPECT_TRUE(Input::GetButtonUp("Fire1"));
  EXPECT_FALSE(Input::GetButton("Fire1"));
}

// A press used up by a menu: its release reads as no button's, the other keys of the same
// buttons still work, and the next press is a press again.
TEST_F(InputFrames, AConsumedPressIsNobodysUntilReleased) {
  // Both buttons share the pad key, so using up the press through "Menu Select" must silence it
  // for "Jump" too.
  Bind({}, {{"Menu Select", {"pad south"}}, {"Jump", {"pad south", "Space"}}});
  Push(InputEvent::Pad(Engine::PadButton::South, true));
  tw.Step();
  ASSERT_TRUE(Input::GetButtonDown("Menu Select"));
  // Called after the step in which the press was read, as a menu would do; the pad key stays
  // physically down over the next frames.
  Input::Consume("Menu Select");
  tw.Step();
  EXPECT_FALSE(Input::GetButton("Jump")) << "held, but used up";
  tw.Press(KeyCode::Space);
  tw.Step();
  EXPECT_TRUE(Input::GetButtonDown("Jump")) << "another key of the button is not used up";
  tw.Release(KeyCode::Space);
  // Both keys are let go in the same frame. The used-up pad press adds nothing, so the "up" seen
  // for Jump belongs to Space.
  Push(InputEvent::Pad(Engine::PadButton::South, false));
  tw.Step();
  EXPECT_TRUE(Input::GetButtonUp("Jump")) << "the key's release";
  Push(InputEvent::Pad(Engine::PadButton::South, true));
  tw.Step();
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  Push(InputEvent::Pad(Engine::PadButton::South, false));
  tw.Step();
  EXPECT_TRUE(Input::GetButtonUp("Jump")) << "a new press counts again";
}

TEST_F(InputFrames, AnUnknownAxisReadsZeroWithOneErrorNamingIt) {
  size_t cursor = 0;
  // Moves the cursor past whatever was logged earlier, so that only this test's lines are counted
  // below.
  Engine::LogSink::Since(cursor);
  tw.Step();
  EXPECT_EQ(Input::GetAxis("Horizontl"), 0);
  EXPECT_FALSE(Input::GetButton("Horizontl"));
  EXPECT_EQ(Input::GetAxisRaw("Horizontl"), 0);
  auto lines = Engine::LogSink::Since(cursor);
  // Three reads give two lines: GetAxisRaw repeats the name that GetAxis already reported, while
  // buttons are reported apart from axes.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].message, "input axis \"Horizontl\" is not set up in the project file");
  EXPECT_EQ(lines[1].message, "input button \"Horizontl\" is not set up in the project file");
}

// Faults give the place as a path with indexes from 0, axes before buttons: /axes/1/negative/1 is
// the second negative key of the second axis. A fault drops only the key it names, so S still
// drives Vertical to -3 * 0.1 = -0.3.
TEST_F(InputFrames, BindingsNameTheirUnknownKeys) {
  auto axis = KeyAxis("Vertical", true);
  axis.negativeKeys = {"S", "Shift"};
  auto faults = tw.input().SetBindings({KeyAxis("Horizontal", true), axis}, {{"Jump", {"Spacebar"}}});
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_TRUE(faults[0].starts_with("/axes/1/negative/1: unknown key \"Shift\"")) << faults[0];
  EXPECT_TRUE(faults[1].starts_with("/buttons/0/keys/0: unknown key \"Spacebar\"")) << faults[1];
  tw.Press(KeyCode::S);
  tw.Step(1, 0.1f);
  EXPECT_NEAR(Input::GetAxis("Vertical"), -0.3f, 1e-6f) << "the known keys still work";
}

// The finger that stands for the mouse is the one that went down first, here with id 7, whatever
// its number. Touches are listed in the order they went down, and an ended or cancelled one is
// gone a frame later.
TEST_F(InputFrames, TouchesGoThroughTheirPhasesAndTheFirstFingerIsTheMouse) {
  auto& probe = InputTests::AddProbe();
  auto phases = [] {
    std::string s;
    for (int i = 0; i < Input::TouchCount(); ++i) {
      Touch t = Input::GetTouch(i);
      s += std::to_string(t.fingerId) + ":" + *Describe(t.phase).NameOf(int(t.phase)) + " ";
    }
    return s;
  };
  Push(Finger(Type::TouchDown, 7, {100, 200}));
  tw.Step();
  EXPECT_EQ(phases(), "7:Began ");
  EXPECT_EQ(Input::MousePosition(), Vector2(100, 200));
  tw.Step();
  EXPECT_EQ(phases(), "7:Stationary ");
  Push(Finger(Type::TouchMove, 7, {104, 190}));
  Push(Finger(Type::TouchMove, 7, {110, 195}));
  Push(Finger(Type::TouchDown, 2, {600, 300}));
  tw.Step();
  EXPECT_EQ(phases(), "7:Moved 2:Began ");
  // The two moves of this frame count as one, from (100, 200) to (110, 195).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, -5));
  EXPECT_EQ(Input::MousePosition(), Vector2(110, 195)) << "the second finger does not move the pointer";
  Push(Finger(Type::TouchUp, 7, {112, 195}));
  Push(Finger(Type::TouchCancel, 2, {600, 300}));
  tw.Step();
  EXPECT_EQ(phases(), "7:Ended 2:Canceled ");
  EXPECT_EQ(Input::MousePosition(), Vector2(112, 195));
  tw.Step();
  EXPECT_EQ(phases(), "");
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << "out of range reads an empty record";
  // The first finger also works mouse button 0, which the probe watches by default.
  EXPECT_EQ(probe.seen, (std::vector<std::string>{"1:E | mouse held down", "2:E | mouse held", "3:E | mouse held",
                                                   "4:E | mouse up", "5:E | mouse"}));
}

// A touch shows one phase per frame, so a tap that starts and ends within a frame is spread over
// two: Began first, then Ended with the final position. The mouse button it drives is not spread
// out and reads "down up" in the first frame.
TEST_F(InputFrames, ATapWithinOneFrameShowsBeganThenEnded) {
  auto& probe = InputTests::AddProbe();
  Push(Finger(Type::TouchDown, 0, {10, 10}));
  Push(Finger(Type::TouchUp, 0, {12, 10}));
  tw.Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  tw.Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(12, 10));
  tw.Step();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_EQ(probe.seen[0], "1:E | mouse down up");
}

// Locking changes what is read, not the pointer that is kept. MousePosition gives half of 800 by
// 600 while locked, and (10, 20) again as soon as the mode changes, without another step.
TEST_F(InputFrames, ALockedCursorPointsAtTheScreenCentre) {
  tw.input().SetScreenSize(800, 600);
  Push(MouseMove({10, 20}, {10, 20}));
  Cursor::SetLockState(CursorLockMode::Locked);
  Cursor::SetVisible(false);
  tw.Step();
  EXPECT_EQ(Input::MousePosition(), Vector2(400, 300));
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::Locked);
  EXPECT_FALSE(Cursor::Visible());
  EXPECT_EQ(Screen::Width(), 800);
  Cursor::SetLockState(CursorLockMode::Confined);
  EXPECT_EQ(Input::MousePosition(), Vector2(10, 20));
}

// Uses the bindings of the project itself, so this fails when the game's own keys for these axes
// and buttons change.
TEST(ProjectBindings, TheGamesAxesAndButtonsAnswerTheirKeys) {
  TestKit::TestWorld tw;
  tw.Press(KeyCode::D);
  tw.Press(KeyCode::Space);
  InputEvent look;
  look.type = Type::MouseMove;
  look.delta = {12, -4};
  tw.input().Push(look);
  tw.Step(1, 0.1f);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-6f);
  const auto& axes = tw.world().GetProject().axes;
  // Looks the factor up in the project, so retuning the mouse does not break the test.
  auto sensitivity = [&](const char* device) {
    return std::find_if(axes.begin(), axes.end(), [&](auto& a) { return a.deviceAxis == device; })->sensitivity;
  };
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 12 * sensitivity("mouse x"));
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -4 * sensitivity("mouse y"));
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_FALSE(Input::GetButton("Fire1"));
}

TEST(ProjectBindings, AProjectWithUnknownKeysSaysWhichAndKeepsTheRest) {
  size_t cursor = 0;
  // Must come before the world is built, because loading the project in its constructor logs the
  // errors to be read.
  Engine::LogSink::Since(cursor);
  TestKit::TestWorld tw(GRAVEMOOR_FIXTURES "/misbound");
  std::vector<std::string> errors;
  for (auto& line : Engine::LogSink::Since(cursor))
    if (line.level == LogLevel::Error) errors.push_back(line.message);
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "project.json: /axes/1/positive/1: unknown key \"Up\" (keys are named like "
                        "\"A\", \"Alpha1\", \"Space\", \"LeftShift\", \"mouse 0\")",
                        "project.json: /axes/2/device: unknown device axis \"mouse z\" (one of \"mouse x\", "
                        "\"mouse y\", \"left stick x\", \"left stick y\", \"right stick x\", \"right stick y\")"}));
  // W shares its axis with the unknown "Up" and must go on working: 3 * 0.1 = 0.3.
  tw.Press(KeyCode::W);
  InputEvent look;
  look.type = Type::MouseMove;
  look.delta = {50, 0};
  tw.input().Push(look);
  tw.Step(1, 0.1f);
  EXPECT_NEAR(Input::GetAxis("Vertical"), 0.3f, 1e-6f);
  EXPECT_EQ(Input::GetAxis("Look"), 0) << "an unknown device reads nothing";
}

TEST(KeyNames, ReadBackTheirKeys) {
  // The argument only selects the enum; its value does not limit which keys are described.
  const EnumInfo& keys = Describe(KeyCode::None);
  struct Case { const char* name; KeyCode key; };
  for (auto [name, key] : {Case{"A", KeyCode::A}, Case{"Z", KeyCode::Z}, Case{"Alpha0", KeyCode::Alpha0},
                           Case{"Alpha9", KeyCode::Alpha9}, Case{"Space", KeyCode::Space},
                           Case{"Return", KeyCode::Return}, Case{"Escape", KeyCode::Escape}, Case{"Tab", KeyCode::Tab},
                           Case{"LeftShift", KeyCode::LeftShift}, Case{"RightControl", KeyCode::RightControl},
                           Case{"UpArrow", KeyCode::UpArrow}, Case{"RightArrow", KeyCode::RightArrow},
                           Case{"F1", KeyCode::F1}, Case{"F12", KeyCode::F12}}) {
    // ValueOf returns a null pointer for a name it does not know, so this has to hold before the
    // result is dereferenced.
    ASSERT_NE(keys.ValueOf(name), nullptr) << name;
    EXPECT_EQ(*keys.ValueOf(name), int(key)) << name;
    EXPECT_EQ(*keys.NameOf(int(key)), name);
  }
  // Ties the name table to the enum: a key added to one and not the other makes the counts differ.
  EXPECT_EQ(keys.values.size(), size_t(KeyCode::Count));
}

}  // namespace
