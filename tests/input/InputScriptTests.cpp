/*
 * Drives the input system with scripted events, then checks both what game code reads in each
 * frame and what the parser says about scripts it refuses. A script is parsed or loaded, handed to
 * the world's input system, and its events come due as the test steps frames. The recording tests
 * close the loop: a session pushed as raw device events is written to a file, loaded back as a
 * script and replayed in a fresh world, where it must read the same. A recording has to be stopped
 * before its file is loaded.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "input/InputProbe.h"
#include "testkit/TestWorld.h"

using namespace Platform;

namespace {

class Scripts : public ::testing::Test {
 protected:
  // Parses from memory; "walk.json" is only the name that error messages carry. The input system
  // takes over the parsed script by move. A failed ASSERT here leaves only this helper, so the
  // test body carries on with no script playing.
  void Play(const std::string& text) {
    std::string error;
    auto script = Engine::InputScript::Parse(text, "walk.json", error);
    ASSERT_TRUE(script) << error;
    tw.world().Service<Engine::InputSystem>()->Play(std::move(*script));
  }
  // A new world for each test, so frame numbers in scripts and in the probe's lines count from 1.
  TestKit::TestWorld tw;
};

// Mixes the two ways of timing an event. With steps of 1/60 s, 0.05 s is reached on frame 3, while
// 0.0834 s lies just past frame 5 (0.08333 s), so the mouse release lands on frame 6. The key
// pressed and released on frame 2 reads "down up" without "held", because it is no longer down
// once the frame's events are in.
TEST_F(Scripts, PlayKeysAndButtonsOnTheirFramesAndTimes) {
  auto& probe = InputTests::AddProbe();
  Play(R"({"events": [
    {"frame": 2, "event": "keyDown", "key": "E"},
    {"frame": 2, "event": "keyUp", "key": "E"},
    {"time": 0.05, "event": "mouseDown", "button": 0, "position": [300, 200]},
    {"frame": 4, "event": "keyDown", "key": "E"},
    {"time": 0.0834, "event": "mouseUp", "button": 0},
    {"frame": 5, "event": "keyUp", "key": "E"}
  ]})");
  tw.Step(6);
  EXPECT_EQ(probe.seen, (std::vector<std::string>{"1:E | mouse", "2:E down up | mouse", "3:E | mouse held down",
                                                   "4:E held down | mouse held", "5:E up | mouse held",
                                                   "6:E | mouse up"}));
  // The last event was due on frame 6, so the script counts as finished as soon as that frame has
  // run.
  EXPECT_FALSE(tw.world().Service<Engine::InputSystem>()->Playing());
}

// The pointer takes absolute positions, relative deltas and touches in turn, and each kind carries
// on from where the one before left it: (100, 100) plus (5, -3) gives (105, 97).
TEST_F(Scripts, MoveThePointerByOrToAndTouchTheScreen) {
  Play(R"({"events": [
    {"frame": 1, "event": "mouseMove", "position": [100, 100]},
    {"frame": 2, "event": "mouseMove", "delta": [5, -3]},
    {"frame": 3, "event": "mouseMove", "position": [110, 90]},
    {"frame": 4, "event": "touchDown", "finger": 1, "position": [400, 50]},
    {"frame": 5, "event": "touchMove", "finger": 1, "position": [420, 60]},
    {"frame": 6, "event": "touchUp", "finger": 1, "position": [420, 60]},
    {"frame": 7, "event": "deviceAxis", "axis": "right stick y", "value": -1}
  ]})");
  // Sensitivity 1 passes the stick's value through unscaled, so the -1 of frame 7 can be compared
  // exactly.
  Engine::AxisBinding lookY;
  lookY.name = "Look Y";
  lookY.deviceAxis = "right stick y";
  lookY.sensitivity = 1;
  ASSERT_TRUE(tw.input().SetBindings({lookY}, {}).empty());
  std::vector<Vector2> pointer, delta;
  // Stops after frame 6, one short of the script's end, so that the finger lifted on that frame
  // can still be seen as Ended below.
  for (int i = 0; i < 6; ++i) {
    tw.Step();
    pointer.push_back(Input::MousePosition());
    delta.push_back(tw.input().MouseDelta());
  }
  EXPECT_EQ(pointer, (std::vector<Vector2>{{100, 100}, {105, 97}, {110, 90}, {400, 50}, {420, 60}, {420, 60}}));
  EXPECT_EQ(delta[1], Vector2(5, -3));
  // The event on frame 3 gives only a position, so the delta is worked out from the previous
  // pointer: (110, 90) minus (105, 97) is (5, -7).
  EXPECT_EQ(delta[2], Vector2(5, -7));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  tw.Step();
  EXPECT_EQ(Input::GetAxis("Look Y"), -1);
}

// The lock has to be in place before the event plays. The motion is still reported as a delta,
// which is what a mouse look needs, but it does not add up into a pointer position: after
// unlocking, the pointer is at (640, 360), the middle of a 1280 by 720 screen, and not at (670,
// 360).
TEST_F(Scripts, RelativeMotionLeavesALockedPointerInPlace) {
  Cursor::SetLockState(CursorLockMode::Locked);
  Play(R"({"events": [{"frame": 1, "event": "mouseMove", "delta": [30, 0]}]})");
  tw.Step();
  EXPECT_EQ(tw.input().MouseDelta(), Vector2(30, 0));
  Cursor::SetLockState(CursorLockMode::None);
  EXPECT_EQ(Input::MousePosition(), Vector2(640, 360)) << "the pointer stayed at the centre it was locked to";
}

// Compares the whole "input" section, so a field or axis added to the dump must be added here too.
// Button 0 is listed beside the scripted button 1 because the first finger also acts as the left
// mouse button, and that finger moves the pointer from (20, 30) to (50, 60).
TEST_F(Scripts, TheDumpShowsWhatTheScriptHolds) {
  Play(R"({"events": [
    {"frame": 1, "event": "keyDown", "key": "D"},
    {"frame": 1, "event": "mouseDown", "button": 1, "position": [20, 30]},
    {"frame": 2, "event": "touchDown", "finger": 4, "position": [50, 60]}
  ]})");
  // Two frames of 0.1 s with D held raise Horizontal by 0.3 each. The expected 0.6000000238418579
  // is the float 0.6 widened to a double, since the comparison is exact.
  tw.Step(2, 0.1f);
  Cursor::SetLockState(CursorLockMode::Confined);
  Cursor::SetVisible(false);
  nlohmann::json snapshot;
  tw.world().Service<Engine::InputSystem>()->Dump(tw.world(), snapshot);
  EXPECT_EQ(snapshot["input"], nlohmann::json::parse(R"({
    "keys": ["D"], "mouseButtons": [0, 1], "pointer": [50, 60],
    "touches": [{"finger": 4, "phase": "Began", "position": [50, 60]}],
    "axes": {"Horizontal": 0.6000000238418579, "Vertical": 0, "Mouse X": 0, "Mouse Y": 0, "Look X": 0, "Look Y": 0},
    "script": "finished", "cursor": {"lockState": "Confined", "visible": false}})")) << snapshot.dump();
}

// What a player's scripts could read in the current frame, as one line.
std::string Seen() {
  // "Drift" and "Leap" are bound by the recording test itself; a caller without those bindings
  // would read zero and false.
  std::string line = Concat("pointer ", Input::MousePosition().x, ",", Input::MousePosition().y, " stick ",
                            Input::GetAxis("Drift"), Input::GetButton("Leap") ? " leap" : "", " touches");
  // Lists touches in the order the input holds them, so a replay that reordered fingers would give
  // a different line.
  for (int i = 0; i < Input::TouchCount(); ++i)
    line += Concat(" ", Input::GetTouch(i).fingerId, ":", *Describe(Input::GetTouch(i).phase).NameOf(int(Input::GetTouch(i).phase)));
  return line;
}

// Frames of a session as the window's devices would push them.
void PushSession(Engine::InputState& input, int frame) {
  using Type = Engine::InputEvent::Type;
  // The setter fills in only the fields its event type uses; the others keep their defaults.
  auto push = [&](Type type, auto set) {
    Engine::InputEvent e;
    e.type = type;
    set(e);
    input.Push(e);
  };
  // Frames without a case push nothing, so frame 6 shows what remains when the devices are quiet.
  switch (frame) {
    case 1:
      push(Type::KeyDown, [](auto& e) { e.key = KeyCode::E; });
      // Position and delta are both given and do not have to agree. The half pixel would show up
      // in the compared line if the recording rounded coordinates.
      push(Type::MouseMove, [](auto& e) { e.position = {100.5f, 100}, e.delta = {3, 4}; });
      break;
    case 2:
      push(Type::TouchDown, [](auto& e) { e.finger = 0, e.position = {200, 300}; });
      push(Type::PadDown, [](auto& e) { e.pad = Engine::PadButton::South; });
      break;
    case 3:
      push(Type::KeyUp, [](auto& e) { e.key = KeyCode::E; });
      push(Type::PadUp, [](auto& e) { e.pad = Engine::PadButton::South; });
      push(Type::TouchMove, [](auto& e) { e.finger = 0, e.position = {210, 290.25f}; });
      // Sent once and never reset, so the stick must still read -0.3 on the later frames, in the
      // replay as well.
      push(Type::DeviceAxis, [](auto& e) { e.stick = Engine::StickAxis::LeftX, e.value = -0.3f; });
      break;
    case 4:
      push(Type::TouchUp, [](auto& e) { e.finger = 0, e.position = {210, 290.25f}; });
      push(Type::MouseDown, [](auto& e) { e.button = 2; });
      push(Type::MouseUp, [](auto& e) { e.button = 2; });
      break;
    case 5:  // what the game ignores is left out of the recording, which stays a valid script
      push(Type::KeyDown, [](auto& e) { e.key = KeyCode::None; });
      push(Type::MouseDown, [](auto& e) { e.button = 7; });
      break;
  }
}

// Runs the same six frames twice, first from device events while recording and then from the
// recorded file, and compares the lines. The order matters, because the first run writes the file
// that the second one loads.
TEST(Recordings, ReplayFrameForFrameWhatWasPlayed) {
  TestKit::TempDir dir;
  const auto file = dir.path() / "session.json";
  Engine::AxisBinding drift;
  drift.name = "Drift";
  drift.deviceAxis = "left stick x";
  drift.sensitivity = 1;
  // Builds a new world for each run, so frame numbers start at 1 both times. The feed is called
  // before the first step, to start either the recording or the replay.
  auto run = [&](auto feed) {
    TestKit::TestWorld tw;
    tw.input().SetBindings({drift}, {{"Leap", {"pad south"}}});
    auto& probe = InputTests::AddProbe();
    auto* system = tw.world().Service<Engine::InputSystem>();
    std::vector<std::string> seen;
    feed(tw, *system);
    for (int frame = 1; frame <= 6; ++frame) {
      // During the replay the script is the only source of input. If it ends before frame 6, the
      // pushes that follow are harmless: frame 5 holds only events the game ignores and frame 6
      // has none.
      if (!system->Playing()) PushSession(tw.input(), frame);
      tw.Step();
      seen.push_back(probe.seen.back() + " | " + Seen());
    }
    std::string error;
    // Also called after the replay, where nothing was being recorded; stopping then is expected to
    // succeed.
    EXPECT_TRUE(system->StopRecording(error)) << error;
    return seen;
  };
  auto played = run([&](TestKit::TestWorld&, Engine::InputSystem& system) { system.Record(file); });
  auto replayed = run([&](TestKit::TestWorld& tw, Engine::InputSystem& system) {
    std::string error;
    auto script = Engine::InputScript::Load(file, error);
    ASSERT_TRUE(script) << error;
    system.Play(std::move(*script));
  });
  EXPECT_EQ(replayed, played);
  // Equal runs could both be empty, so two lines are spelled out. On frame 2 finger 0 stands in
  // for the mouse, which gives "held down" and the pointer at (200, 300), while the pad button
  // gives the leap.
  EXPECT_EQ(played[1], "2:E held | mouse held down | pointer 200,300 stick 0 leap touches 0:Began");
  EXPECT_EQ(played[3], "4:E | mouse up | pointer 210,290.25 stick -0.3 touches 0:Ended");
}

// Record itself returns no error; an unwritable path is reported by StopRecording, with the path
// and the system's reason.
TEST(Recordings, ThatCannotBeWrittenSayWhere) {
  TestKit::TestWorld tw;
  auto* system = tw.world().Service<Engine::InputSystem>();
  system->Record("/nonexistent/folder/session.json");
  tw.Step();
  std::string error;
  EXPECT_FALSE(system->StopRecording(error));
  EXPECT_EQ(error, "/nonexistent/folder/session.json: cannot write the input recording: No such file or directory");
}

// One refused script. The name becomes part of the test's name, so it must be unique and made of
// letters and digits; the error is the full message, compared word for word.
struct BadScript {
  const char* name;
  const char* text;
  const char* error;
};

class BadScripts : public ::testing::TestWithParam<BadScript> {};

// The error starts out empty, so the text compared is what Parse wrote.
TEST_P(BadScripts, AreRefusedNamingTheFileAndThePlace) {
  std::string error;
  EXPECT_FALSE(Engine::InputScript::Parse(GetParam().text, "walk.json", error));
  EXPECT_EQ(error, GetParam().error);
}

// Places are given as a path into the JSON with indexes from 0, so /events/1/key is the key of the
// second event. Text that is not JSON has no such path and gets a line and column instead: the
// second comma of "  {"frame": 1,, }" is character 15. In OutOfOrder the event at time 0 passes
// after frame 5, and the fault falls on frame 4, so frames are checked against earlier frames and
// not against times.
INSTANTIATE_TEST_SUITE_P(Table, BadScripts, ::testing::Values(
    BadScript{"SyntaxError", "{\"events\": [\n  {\"frame\": 1,, }\n]}",
              "walk.json: line 2, column 15: syntax error while parsing object key - unexpected ','; expected string literal"},
    BadScript{"NotAnObject", "[]", "walk.json: /: expected an object, found an array"},
    BadScript{"UnknownTopKey", R"({"evnts": []})", "walk.json: /evnts: unknown key \"evnts\" (expected one of: events)"},
    BadScript{"UnknownEvent", R"({"events": [{"frame": 1, "event": "keyPress", "key": "E"}]})",
              "walk.json: /events/0/event: unknown event \"keyPress\" (one of \"keyDown\", \"keyUp\", \"mouseDown\", "
              "\"mouseUp\", \"mouseMove\", \"touchDown\", \"touchMove\", \"touchUp\", \"touchCancel\", \"deviceAxis\", "
              "\"padDown\", \"padUp\")"},
    BadScript{"UnknownKey", R"({"events": [{"frame": 1, "event": "keyDown", "key": "E"}, {"frame": 2, "event": "keyDown", "key": "Shift"}]})",
              "walk.json: /events/1/key: unknown key \"Shift\" (keys are named like \"A\", \"Alpha1\", \"Space\", \"LeftShift\", \"F1\")"},
    BadScript{"NoTiming", R"({"events": [{"event": "keyUp", "key": "E"}]})",
              "walk.json: /events/0: give exactly one of \"frame\" and \"time\""},
    BadScript{"FrameZero", R"({"events": [{"frame": 0, "event": "keyUp", "key": "E"}]})",
              "walk.json: /events/0/frame: expected a whole number from 1 to 2147483647"},
    BadScript{"NegativeTime", R"({"events": [{"time": -1, "event": "keyUp", "key": "E"}]})",
              "walk.json: /events/0/time: expected a number of seconds, 0 or more"},
    BadScript{"UnknownField", R"({"events": [{"frame": 1, "event": "keyUp", "key": "E", "button": 1}]})",
              "walk.json: /events/0/button: unknown key \"button\" (expected one of: frame, time, event, key)"},
    BadScript{"ButtonOutOfRange", R"({"events": [{"frame": 1, "event": "mouseDown", "button": 3}]})",
              "walk.json: /events/0/button: expected a whole number from 0 to 2"},
    BadScript{"MoveWithoutWhere", R"({"events": [{"frame": 1, "event": "mouseMove"}]})",
              "walk.json: /events/0: a \"mouseMove\" needs \"position\", \"delta\" or both"},
    BadScript{"BadPosition", R"({"events": [{"frame": 1, "event": "touchDown", "finger": 0, "position": [1]}]})",
              "walk.json: /events/0/position: expected [x, y] in pixels"},
    BadScript{"TouchWithoutPosition", R"({"events": [{"frame": 1, "event": "touchUp", "finger": 0}]})",
              "walk.json: /events/0: missing key \"position\""},
    BadScript{"MouseIsNotAStick", R"({"events": [{"frame": 1, "event": "deviceAxis", "axis": "mouse x", "value": 1}]})",
              "walk.json: /events/0/axis: expected one of \"left stick x\", \"left stick y\", \"right stick x\", \"right stick y\""},
    BadScript{"ValueOutOfRange", R"({"events": [{"frame": 1, "event": "deviceAxis", "axis": "left stick x", "value": 2}]})",
              "walk.json: /events/0/value: expected a number from -1 to 1"},
    BadScript{"UnknownPadButton", R"({"events": [{"frame": 1, "event": "padDown", "pad": "select"}]})",
              "walk.json: /events/0/pad: unknown controller button \"select\" (named like \"south\", \"west\", "
              "\"start\", \"left shoulder\", \"right trigger\")"},
    BadScript{"OutOfOrder", R"({"events": [{"frame": 5, "event": "keyDown", "key": "E"}, {"time": 0, "event": "keyDown", "key": "F"},
                              {"frame": 4, "event": "keyUp", "key": "E"}]})",
              "walk.json: /events/2/frame: goes back before the event listed before it; list events in the order they happen"}),
    [](const auto& info) { return std::string(info.param.name); });

// Load puts the full path it was given in front of the message, where Parse puts the name passed
// to it.
TEST(ScriptFiles, AMissingFileIsNamed) {
  TestKit::TempDir dir;
  std::string error;
  EXPECT_FALSE(Engine::InputScript::Load(dir.path() / "nope.json", error));
  EXPECT_EQ(error, (dir.path() / "nope.json").string() + ": cannot read the file " + (dir.path() / "nope.json").string());
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before Load reads it.
  std::ofstream(dir.path() / "bad.json") << "{\"events\": 3}";
  EXPECT_FALSE(Engine::InputScript::Load(dir.path() / "bad.json", error));
  EXPECT_EQ(error, (dir.path() / "bad.json").string() + ": /events: expected an array, found a number");
}

}  // namespace
