#include <gtest/gtest.h>

#include <fstream>

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "input/InputProbe.h"
#include "testkit/TestWorld.h"

using namespace Platform;

namespace {

class Scripts : public ::testing::Test {
 protected:
  void Play(const std::string& text) {
    std::string error;
    auto script = Engine::InputScript::Parse(text, "walk.json", error);
    ASSERT_TRUE(script) << error;
    tw.world().System<Engine::InputSystem>()->Play(std::move(*script));
  }
  TestKit::TestWorld tw;
};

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
  EXPECT_FALSE(tw.world().System<Engine::InputSystem>()->Playing());
}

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
  std::string error;
  Engine::AxisBinding lookY;
  lookY.name = "Look Y";
  lookY.deviceAxis = "right stick y";
  ASSERT_TRUE(tw.input().SetBindings({lookY}, {}, error)) << error;
  std::vector<Vector2> pointer, delta;
  for (int i = 0; i < 6; ++i) {
    tw.Step();
    pointer.push_back(Input::MousePosition());
    delta.push_back(tw.input().MouseDelta());
  }
  EXPECT_EQ(pointer, (std::vector<Vector2>{{100, 100}, {105, 97}, {110, 90}, {400, 50}, {420, 60}, {420, 60}}));
  EXPECT_EQ(delta[1], Vector2(5, -3));
  EXPECT_EQ(delta[2], Vector2(5, -7));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  tw.Step();
  EXPECT_EQ(Input::GetAxis("Look Y"), -1);
}

TEST_F(Scripts, RelativeMotionLeavesALockedPointerInPlace) {
  Cursor::SetLockState(CursorLockMode::Locked);
  Play(R"({"events": [{"frame": 1, "event": "mouseMove", "delta": [30, 0]}]})");
  tw.Step();
  EXPECT_EQ(tw.input().MouseDelta(), Vector2(30, 0));
  Cursor::SetLockState(CursorLockMode::None);
  EXPECT_EQ(Input::MousePosition(), Vector2(640, 360)) << "the pointer stayed at the centre it was locked to";
}

struct BadScript {
  const char* name;
  const char* text;
  const char* error;
};

class BadScripts : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadScripts, AreRefusedNamingTheFileAndThePlace) {
  std::string error;
  EXPECT_FALSE(Engine::InputScript::Parse(GetParam().text, "walk.json", error));
  EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Table, BadScripts, ::testing::Values(
    BadScript{"SyntaxError", "{\"events\": [\n  {\"frame\": 1,, }\n]}",
              "walk.json: line 2, column 15: syntax error while parsing object key - unexpected ','; expected string literal"},
    BadScript{"NotAnObject", "[]", "walk.json: (top): expected an object with an \"events\" list"},
    BadScript{"UnknownTopKey", R"({"evnts": []})", "walk.json: evnts: unknown key (a script has only \"events\")"},
    BadScript{"UnknownEvent", R"({"events": [{"frame": 1, "event": "keyPress", "key": "E"}]})",
              "walk.json: events[0].event: unknown event \"keyPress\" (one of \"keyDown\", \"keyUp\", \"mouseDown\", "
              "\"mouseUp\", \"mouseMove\", \"touchDown\", \"touchMove\", \"touchUp\", \"touchCancel\", \"deviceAxis\")"},
    BadScript{"UnknownKey", R"({"events": [{"frame": 1, "event": "keyDown", "key": "E"}, {"frame": 2, "event": "keyDown", "key": "Shift"}]})",
              "walk.json: events[1].key: expected a key name like \"A\", \"Alpha1\", \"Space\", \"LeftShift\", \"F1\""},
    BadScript{"NoTiming", R"({"events": [{"event": "keyUp", "key": "E"}]})",
              "walk.json: events[0]: give exactly one of \"frame\" and \"time\""},
    BadScript{"FrameZero", R"({"events": [{"frame": 0, "event": "keyUp", "key": "E"}]})",
              "walk.json: events[0].frame: expected a whole frame number, 1 or more"},
    BadScript{"NegativeTime", R"({"events": [{"time": -1, "event": "keyUp", "key": "E"}]})",
              "walk.json: events[0].time: expected a number of seconds, 0 or more"},
    BadScript{"UnknownField", R"({"events": [{"frame": 1, "event": "keyUp", "key": "E", "button": 1}]})",
              "walk.json: events[0].button: unknown field for a \"keyUp\" event"},
    BadScript{"ButtonOutOfRange", R"({"events": [{"frame": 1, "event": "mouseDown", "button": 3}]})",
              "walk.json: events[0].button: expected a whole number from 0 to 2"},
    BadScript{"MoveWithoutWhere", R"({"events": [{"frame": 1, "event": "mouseMove"}]})",
              "walk.json: events[0]: a \"mouseMove\" needs \"position\", \"delta\" or both"},
    BadScript{"BadPosition", R"({"events": [{"frame": 1, "event": "touchDown", "finger": 0, "position": [1]}]})",
              "walk.json: events[0].position: expected [x, y] in pixels"},
    BadScript{"TouchWithoutPosition", R"({"events": [{"frame": 1, "event": "touchUp", "finger": 0}]})",
              "walk.json: events[0].position: missing"},
    BadScript{"MouseIsNotAStick", R"({"events": [{"frame": 1, "event": "deviceAxis", "axis": "mouse x", "value": 1}]})",
              "walk.json: events[0].axis: expected one of \"left stick x\", \"left stick y\", \"right stick x\", \"right stick y\""},
    BadScript{"ValueOutOfRange", R"({"events": [{"frame": 1, "event": "deviceAxis", "axis": "left stick x", "value": 2}]})",
              "walk.json: events[0].value: expected a number from -1 to 1"},
    BadScript{"OutOfOrder", R"({"events": [{"frame": 5, "event": "keyDown", "key": "E"}, {"time": 0, "event": "keyDown", "key": "F"},
                              {"frame": 4, "event": "keyUp", "key": "E"}]})",
              "walk.json: events[2].frame: goes back before the event listed before it; list events in the order they happen"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptFiles, AMissingFileIsNamed) {
  TestKit::TempDir dir;
  std::string error;
  EXPECT_FALSE(Engine::InputScript::Load(dir.path() / "nope.json", error));
  EXPECT_EQ(error, (dir.path() / "nope.json").string() + ": cannot read the input script");
  std::ofstream(dir.path() / "bad.json") << "{\"events\": 3}";
  EXPECT_FALSE(Engine::InputScript::Load(dir.path() / "bad.json", error));
  EXPECT_EQ(error, (dir.path() / "bad.json").string() + ": events: expected a list of events");
}

}  // namespace
