// Clip and controller files written by hand: every fault names the file and the place.
#include <fstream>

#include "AnimationWorld.h"
#include "engine/animation/ClipData.h"
#include "engine/animation/ControllerData.h"

using namespace Platform;

namespace {

struct BadFile {
  const char* json;
  const char* error;  // how the message begins
};
// GoogleTest finds this by the argument's type and uses it to show a parameter in its reports.
// Without it a failing case would be printed as the raw bytes of two pointers. It has to stay in
// the same namespace as BadFile.
void PrintTo(const BadFile& f, std::ostream* out) { *out << f.error; }

// AnimationWorld is already a test fixture, so only the parameter interface is added to it.
// Deriving from TestWithParam instead would bring in a second Test base.
class FileFormat : public AnimationWorld, public ::testing::WithParamInterface<BadFile> {
 protected:
  std::filesystem::path Write(const std::string& text) {
    auto file = dir.path() / "bad.json";
    // The unnamed stream is closed at the end of this statement, so the whole text is on disk
    // before the path is handed to a loader.
    std::ofstream(file) << text;
    return file;
  }
  static void ExpectBeginning(const std::string& error) {
    std::string expected = GetParam().error;
    // Only the beginning is compared, so an expected text may stop where the detail varies, as
    // "cannot be loaded: " does. An error shorter than expected, or empty, still differs and
    // fails. The full message is printed on failure.
    EXPECT_EQ(error.substr(0, expected.size()), expected) << error;
  }
  TestKit::TempDir dir;
};

// Two types, because an instantiation hands its values to each TEST_P of the suite it names. With
// one shared suite the clip faults would also go through the controller loader, and the controller
// faults through the clip loader.
class BadClip : public FileFormat {};
class BadController : public FileFormat {};

TEST_P(BadClip, IsRefusedWithItsPlace) {
  std::string error;
  // The file lies in a temporary folder, but the message has to use the name given as the second
  // argument, which is the one an author would know.
  EXPECT_EQ(Engine::LoadClip(Write(GetParam().json), "clips/bad.json", error), nullptr);
  ExpectBeginning(error);
}

// The macros join string literals at compile time, so their arguments must be literals as well.
// The clip is 1 s long and its only curve is number 0, which is why the expected places begin with
// /curves/0 and a key at 2 s lies outside.
#define CLIP(curves) "{\"name\": \"C\", \"length\": 1, \"curves\": [" curves "]}"
// A position takes three numbers for each key. Commas inside the quoted keys do not split the
// macro's argument.
#define POSITION(keys) "{\"path\": \"P\", \"property\": \"localPosition\", \"keys\": [" keys "]}"

// Syntax faults give line and column, counted from 1: the first text ends after 9 characters, so
// its fault is at column 10, and 1e999 starts at column 12 of its line. Other faults give the path
// to the value, with list entries counted from 0. The cases with a bad property also have an empty
// key list, yet expect the property to be named: it is checked before the keys. A key at 0.2 s
// after one at 0.5 s is refused, not sorted.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadClip,
    ::testing::Values(
        BadFile{"{\"name\": ", "clips/bad.json: line 1, column 10: syntax error"},
        BadFile{"{\"name\": \"C\",\n \"length\": 1e999, \"curves\": []}",
                "clips/bad.json: line 2, column 12: number overflow parsing '1e999'"},
        BadFile{"{\"length\": 1, \"curves\": []}", "clips/bad.json: /: missing key \"name\""},
        BadFile{"{\"name\": \"C\", \"length\": 1, \"curves\": [], \"speed\": 2}",
                "clips/bad.json: /speed: unknown key \"speed\""},
        BadFile{"{\"name\": \"C\", \"length\": 1, \"wrapMode\": \"Twice\", \"curves\": []}",
                "clips/bad.json: /wrapMode: \"Twice\" is not Once, Loop or ClampForever"},
        BadFile{CLIP("{\"property\": \"Lamp.intensity\", \"keys\": []}"),
                "clips/bad.json: /curves/0/property: names an unknown component kind \"Lamp\""},
        BadFile{CLIP("{\"property\": \"TestLamp.glow\", \"keys\": []}"),
                "clips/bad.json: /curves/0/property: names no field \"glow\" of TestLamp"},
        BadFile{CLIP("{\"property\": \"position\", \"keys\": []}"),
                "clips/bad.json: /curves/0/property: \"position\" is neither localPosition, localRotation, "
                "localScale, active nor Kind.field"},
        BadFile{CLIP(POSITION("")), "clips/bad.json: /curves/0/keys: has no keys"},
        BadFile{CLIP(POSITION("{\"time\": 0, \"value\": [0, 0]}")),
                "clips/bad.json: /curves/0/keys/0/value: needs 3 numbers"},
        BadFile{CLIP(POSITION("{\"time\": 0, \"value\": [0, 0, 0]}, {\"time\": 2, \"value\": [0, 0, 0]}")),
                "clips/bad.json: /curves/0/keys/1/time: lies outside the clip's 0..1 s"},
        BadFile{CLIP(POSITION("{\"time\": 0.5, \"value\": [0, 0, 0]}, {\"time\": 0.2, \"value\": [0, 0, 0]}")),
                "clips/bad.json: /curves/0/keys/1/time: comes before the previous key"},
        BadFile{CLIP(POSITION("{\"time\": 0, \"value\": [0, 0, 0], \"interpolation\": \"bouncy\"}")),
                "clips/bad.json: /curves/0/keys/0/interpolation: \"bouncy\" is not constant, linear or smooth"},
        BadFile{CLIP("{\"property\": \"active\", \"keys\": [{\"time\": 0, \"value\": 1}]}"),
                "clips/bad.json: /curves/0/keys/0/value: expected true or false"}));

TEST_P(BadController, IsRefusedWithItsPlace) {
  Engine::AssetStore& assets = world.world().Assets();
  // The controller loader reaches its clips through this function, so a missing clip is reported
  // at the state that names it, with the clip's own error behind it. It captures by reference and
  // is used only inside this test.
  Engine::ClipSource clips = [&](const std::string& path, std::string& e) { return assets.Load<AnimationClip>(path, e); };
  std::string error;
  EXPECT_EQ(Engine::LoadController(Write(GetParam().json), "controllers/bad.json", clips, error), nullptr);
  ExpectBeginning(error);
}

// One float and one bool, so that a case can apply the wrong kind of test to a parameter that does
// exist.
#define PARAMETERS "\"parameters\": [{\"name\": \"speed\", \"type\": \"float\"}, {\"name\": \"hurt\", \"type\": \"bool\"}]"
// The object is left open on purpose: a case adds further keys such as a speed or transitions, or
// closes it directly, and must supply the closing brace itself.
#define IDLE "{\"name\": \"Idle\", \"clip\": \"clips/demon_idle.json\""
// Puts a single condition on a transition from Idle to itself. The place of that condition is
// therefore always /states/0/transitions/0/conditions/0, followed by the key at fault if there is
// one.
#define TO_IDLE(condition) \
  "{" PARAMETERS ", \"states\": [" IDLE ", \"transitions\": [{\"to\": \"Idle\", \"conditions\": [" condition "]}]}]}"

// Most cases change one thing in an otherwise complete controller. Where two things are wrong, the
// expected message fixes the order: the blend on the bool "hurt" has no motions either, but its
// parameter is named first. Thresholds must rise strictly, so 1 followed by 1 is refused at the
// second motion. A speed of 0 is allowed and only a negative one is not. A transition needs a
// condition or an exit time, since with neither it would fire as soon as its state starts.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadController,
    ::testing::Values(
        BadFile{"{\"states\": []}", "controllers/bad.json: /states: is empty: the first state is where the animator starts"},
        BadFile{"{\"parameters\": [{\"name\": \"a\", \"type\": \"double\"}], \"states\": [" IDLE "}]}",
                "controllers/bad.json: /parameters/0/type: \"double\" is not float, int, bool or trigger"},
        BadFile{"{\"states\": [{\"name\": \"Idle\", \"clip\": \"clips/none.json\"}]}",
                "controllers/bad.json: /states/0/clip: cannot be loaded: "},
        BadFile{"{\"states\": [{\"name\": \"Idle\"}]}", "controllers/bad.json: /states/0: needs either a clip or a blend"},
        BadFile{"{\"states\": [" IDLE ", \"speed\": -1}]}",
                "controllers/bad.json: /states/0/speed: is negative: a state plays forwards, or stands still at 0"},
        BadFile{"{\"states\": [" IDLE "}, " IDLE "}]}", "controllers/bad.json: /states/1/name: repeats an earlier state"},
        BadFile{"{\"states\": [" IDLE ", \"transitions\": [{\"to\": \"Run\", \"exitTime\": 1}]}]}",
                "controllers/bad.json: /states/0/transitions/0/to: names no state of this controller (\"Run\")"},
        BadFile{"{\"states\": [" IDLE ", \"transitions\": [{\"to\": \"Idle\"}]}]}",
                "controllers/bad.json: /states/0/transitions/0: needs conditions or an exit time, or it would "
                "fire at once"},
        BadFile{TO_IDLE("{\"parameter\": \"fast\", \"greater\": 1}"),
                "controllers/bad.json: /states/0/transitions/0/conditions/0/parameter: names no parameter of "
                "this controller (\"fast\")"},
        BadFile{TO_IDLE("{\"parameter\": \"hurt\", \"greater\": 1}"),
                "controllers/bad.json: /states/0/transitions/0/conditions/0/greater: does not apply to the bool "
                "\"hurt\""},
        BadFile{TO_IDLE("{\"parameter\": \"speed\"}"),
                "controllers/bad.json: /states/0/transitions/0/conditions/0: needs a test for the float \"speed\""},
        BadFile{TO_IDLE("{\"parameter\": \"speed\", \"greater\": 1, \"less\": 3}"),
                "controllers/bad.json: /states/0/transitions/0/conditions/0: has more than one test"},
        BadFile{"{" PARAMETERS ", \"states\": [{\"name\": \"Move\", \"blend\": {\"parameter\": \"speed\", \"motions\": ["
                "{\"clip\": \"clips/demon_walk.json\", \"threshold\": 1}, {\"clip\": \"clips/demon_run.json\", "
                "\"threshold\": 1}]}}]}",
                "controllers/bad.json: /states/0/blend/motions/1/threshold: is not above the previous motion's "
                "threshold"},
        BadFile{"{" PARAMETERS ", \"states\": [{\"name\": \"Move\", \"blend\": {\"parameter\": \"hurt\", \"motions\": "
                "[]}}]}",
                "controllers/bad.json: /states/0/blend/parameter: is not a float parameter"}));

}  // namespace
