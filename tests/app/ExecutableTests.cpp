// The gravemoor executable run as a level author or a script runs it: bad paths, names the
// file system holds but JSON cannot, and outputs that cannot be written all end in a message
// and a failing exit code, never in an abort.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <set>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "testkit/TestWorld.h"

namespace fs = std::filesystem;

namespace {

// What one finished run left behind. RunIn fills both fields once the process has ended; a process
// that died of a signal shows as 128 plus the signal's number, so an abort (signal 6) reads 134
// and fails a test that expects exactly 1.
struct Outcome {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs the executable with `args` from the working directory `cwd`.
Outcome RunIn(const fs::path& cwd, const std::string& args) {
  // The folder is changed inside the shell, so relative paths in `args` resolve from `cwd` while
  // the test process stays where it is. popen hands back stdout alone, hence the 2>&1.
  std::string command = "cd '" + cwd.string() + "' && " + GRAVEMOOR_EXE + " " + args + " 2>&1";
  Outcome run;
  FILE* pipe = popen(command.c_str(), "r");
  // The pipe is drained to its end before pclose: a child that fills the pipe would block on its
  // next write and never exit. Appending by count keeps zero bytes in the output.
  std::array<char, 4096> buffer;
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
  int status = pclose(pipe);
  // pclose returns a wait status, not an exit code, so it has to be unpacked: exit(1) gives 1,
  // death by signal 11 gives 139.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

// Gives each test its own temporary folder with a small valid project in `content`: one level
// holding one object. Tests then overwrite or add files through Write and start the program
// through Gravemoor.
class Executable : public ::testing::Test {
 protected:
  TestKit::TempDir dir;
  // Must stay below `dir`: members are initialised in the order they are declared, and this one
  // reads dir.path().
  fs::path content = dir.path() / "content";

  Executable() {
    fs::create_directories(content / "levels");
    Write("project.json", R"({"levels": ["levels/room.json"]})");
    Write("levels/room.json", R"({"objects": [{"name": "Room"}]})");
  }
  // Takes a path relative to `content`, makes the folders it needs and replaces a file already
  // there. The stream is a temporary, so the file is flushed and closed before the next statement
  // starts a run.
  void Write(const fs::path& path, const std::string& text) {
    fs::create_directories((content / path).parent_path());
    std::ofstream(content / path) << text;
  }
  // `args` come last, after the fixture's own --content, so a test can give a second --content
  // that takes the place of the first, as the check of the shipped levels does.
  Outcome Gravemoor(const std::string& args) {
    return RunIn(dir.path(), "--headless --frames 2 --content '" + content.string() + "' " + args);
  }
};

TEST_F(Executable, LevelPathsTheFileSystemCannotOpenEndInAMessage) {
  // Two links that point at each other: the name exists in the folder, but following it never
  // reaches a file, so opening it fails with an error other than "not found".
  fs::create_symlink(content / "levels" / "b.json", content / "levels" / "a.json");
  fs::create_symlink(content / "levels" / "a.json", content / "levels" / "b.json");
  // 305 characters with the extension, above the 255 bytes that common Linux file systems allow
  // for one name. Even asking whether such a file exists gives an error.
  std::string tooLong = std::string(300, 'x') + ".json";
  for (const std::string& level : std::vector<std::string>{"levels/a.json", (content / "levels" / "a.json").string(), tooLong,
                                   "levels/" + tooLong}) {
    Outcome run = Gravemoor("--level '" + level + "'");
    // Exactly 1 and not merely nonzero: an uncaught exception would also fail the run, but with
    // 134 from the abort.
    EXPECT_EQ(run.exitCode, 1) << level << ": " << run.output;
    EXPECT_NE(run.output.find("gravemoor: "), std::string::npos) << run.output;
  }
  // The folder searched is named: a wrong --content or install shows at once.
  Outcome run = Gravemoor("--level levels/none.json");
  EXPECT_NE(run.output.find("levels/none.json: no such level file in the content folder " + content.string()),
            std::string::npos) << run.output;
}

// From a folder that is not the repository's, with the content the game was built with and
// with a relative --content reached through a link.
TEST_F(Executable, EveryShippedLevelRunsByItsContentPath) {
  // The link lies in the folder the runs start from, so "linked" and "./linked/" only resolve if a
  // relative --content is taken from the working directory.
  fs::create_directory_symlink(GRAVEMOOR_CONTENT, dir.path() / "linked");
  std::vector<std::string> levels;
  for (const auto& entry : fs::directory_iterator(fs::path(GRAVEMOOR_CONTENT) / "levels"))
    if (entry.path().extension() == ".json") levels.push_back("levels/" + entry.path().filename().string());
  // Without this an empty or misplaced content folder would leave the loops below nothing to run,
  // and the test would pass.
  ASSERT_GE(levels.size(), 2u);
  // The empty string leaves --content out, so the program falls back on the folder it was built
  // with. With two levels this makes six runs.
  for (const char* content : {"", "--content linked", "--content ./linked/"})
    for (const std::string& level : levels) {
      Outcome run = RunIn(dir.path(), std::string("--headless --frames 3 ") + content + " --level " + level);
      EXPECT_EQ(run.exitCode, 0) << content << " " << level << ": " << run.output;
    }
}

TEST_F(Executable, AProjectLevelOutsideTheContentFolderIsRefused) {
  // The level itself is valid and does exist at the place "../outside.json" leads to, so the only
  // ground for refusing it is where it lies.
  std::ofstream(dir.path() / "outside.json") << R"({"objects": []})";
  Write("project.json", R"({"levels": ["../outside.json"]})");
  Outcome run = Gravemoor("");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("project.json: /levels/0: a level's path is relative to the content folder"), std::string::npos)
      << run.output;

  // The second way out: the path written in the project stays inside the content folder, and only
  // resolving the link shows that the file does not.
  fs::create_symlink(dir.path() / "outside.json", content / "levels" / "linked.json");
  Write("project.json", R"({"levels": ["levels/linked.json"]})");
  run = Gravemoor("");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("leads out of the content folder through a link"), std::string::npos) << run.output;
}

TEST_F(Executable, ADumpStaysValidJsonWhateverTheFileNames) {
  // The bytes ff and fe occur nowhere in UTF-8, so the name cannot go into a JSON string as it
  // stands.
  std::string name = "levels/r\xff\xfe" "oom.json";  // a name in no UTF-8 at all
  Write(name, R"({"objects": [{"name": "Room"}]})");
  // The literal is split because a hex escape takes every hex digit that follows: unsplit, the "f"
  // of "fs" would become part of the escape.
  fs::path prefs = dir.path() / "pr\xe9" "fs.json";
  Outcome run = Gravemoor("--level '" + name + "' --prefs '" + prefs.string() + "' --dump '" + (dir.path() / "dump.json").string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::ifstream in(dir.path() / "dump.json");
  // With exceptions off, a parse error yields a discarded value, which the next line tests. The
  // parser also rejects strings that are not valid UTF-8, so raw name bytes in the dump would show
  // here.
  auto dump = nlohmann::json::parse(in, nullptr, false);
  EXPECT_FALSE(dump.is_discarded());
}

TEST_F(Executable, AScreenshotThatCannotBeWrittenFailsTheRun) {
  // Two ways to end without a picture: a folder that does not exist, and frame 50 of a run that
  // Gravemoor ends after 2 frames.
  for (const std::string& args : std::vector<std::string>{"--screenshot " + (dir.path() / "no" / "such" / "folder.png").string(),
                                  "--screenshot " + (dir.path() / "late.png").string() + " --screenshot-at 50"}) {
    Outcome run = Gravemoor(args);
    EXPECT_EQ(run.exitCode, 1) << args << ": " << run.output;
    EXPECT_NE(run.output.find("gravemoor: screenshot: "), std::string::npos) << run.output;
  }
}

// --check reads a level and its templates, runs nothing, and lists every fault.
TEST_F(Executable, CheckListsEveryFaultOfALevelAndFails) {
  Write("levels/motor.json", R"({"objects": [{"name": "Player", "components": [
      {"kind": "CharacterController", "fields": {"height": -2}},
      {"kind": "FirstPersonController", "fields": {"JumpHeight": -1, "Stamina": 50}}]}]})");
  Outcome run = Gravemoor("--check levels/motor.json");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  const std::string place = "levels/motor.json: /objects/0/components/";
  // The whole output is compared, so the order counts and no further line may appear: first the
  // field values of both components in turn, then what the second component lacks.
  EXPECT_EQ(run.output,
            place + "0/fields/height: height of CharacterController must lie in 0..100 (found -2)\n" +
            place + "1/fields/JumpHeight: JumpHeight of FirstPersonController must lie in 0..20 (found -1)\n" +
            place + "1/fields/Stamina: Stamina of FirstPersonController is runtime state, which the game sets: a level may not set it\n" +
            place + "1: object \"Player\": FirstPersonController.Camera is required but not set\n" +
            place + "1: object \"Player\": FirstPersonController.FPSHandParent is required but not set\n" +
            place + "1: FirstPersonController on 'Player' needs a GravemoorGameManager in the level; it is switched off\n");
}

TEST_F(Executable, CheckRunsTheGamesOwnRules) {
  // One fault of each sort. The second manager sits in a child, so the search must go below the
  // top objects; "Save B" has its trigger, so it is only at fault for repeating index 1, which is
  // reported on the later of the two.
  Write("levels/rules.json", R"({"objects": [
      {"name": "Rules", "components": [{"kind": "GravemoorGameManager"}]},
      {"name": "Hall", "children": [{"name": "More", "components": [{"kind": "GravemoorGameManager"}]}]},
      {"name": "Eye", "components": [{"kind": "Camera"}]},
      {"name": "Save A", "components": [{"kind": "SaverScript", "fields": {"SavingIndex": 1}}]},
      {"name": "Save B", "components": [{"kind": "BoxCollider", "fields": {"isTrigger": true}},
                                        {"kind": "SaverScript", "fields": {"SavingIndex": 1}}]},
      {"name": "Undying", "components": [{"kind": "DemonScript", "fields": {"health": 0}}]}]})");
  Outcome run = Gravemoor("--check levels/rules.json");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  for (const char* fault : {
           "levels/rules.json: no camera is tagged \"MainCamera\"",
           "levels/rules.json: /objects/1/children/0: a second GravemoorGameManager (the first is on \"Rules\"): a level has one",
           "levels/rules.json: /objects/3: a save point without a trigger collider on its object never saves",
           "levels/rules.json: /objects/4/components/1/fields/SavingIndex: 1 is also the index of \"Save A\"",
           "levels/rules.json: /objects/5/components/0/fields/health: must be above 0 (found 0)"})
    EXPECT_NE(run.output.find(fault), std::string::npos) << fault << "\n" << run.output;

  // A level that starts with these faults says them once in the log, and plays on.
  Write("project.json", R"({"levels": ["levels/rules.json"]})");
  // The same level, now started as the project's first level and not checked: the exit code turns
  // from 1 to 0 while the message stays.
  run = Gravemoor("");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("a save point without a trigger collider on its object never saves"), std::string::npos)
      << run.output;
}

// Two things to use whose volumes meet are both offered where they do: --check names both.
// The parts of one piece of furniture (drawers, a double door's leaves) and what lies in it
// answer together by design.
TEST_F(Executable, CheckNamesItemsWhoseVolumesOverlap) {
  // Builds one object's JSON by joining text. `transform` is either empty, which leaves the object
  // at its parent's origin, or begins with a comma, since it is placed straight after the name.
  auto item = [](const char* name, const std::string& transform, const std::string& volume) {
    return R"({"name": ")" + std::string(name) + "\"" + transform + R"(, "components": [)" + volume +
           R"(, {"kind": "ItemScript"}]})";
  };
  auto sphere = [](float radius) {
    return R"({"kind": "SphereCollider", "fields": {"isTrigger": true, "radius": )" + std::to_string(radius) + "}}";
  };
  // Half its size reaches 1 m sideways but only 0.2 m up and down, so turning it changes what it
  // touches: tilted by 20 degrees it reaches about 0.53 m down, and on edge 1 m up.
  const std::string slab = R"({"kind": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 0.4, 2]}})";
  struct Case {
    const char* what;
    std::string objects;
    // Whether the pair must be named. Reaches are added and held against the distance: 1.1 + 1.1 =
    // 2.2 exceeds 2, 0.9 + 0.9 = 1.8 does not, and a radius of 0.4 under scale 3 counts as 1.2,
    // which with 0.9 gives 2.1. The door leaves and the key in its drawer do meet, yet expect
    // false because they belong together.
    bool overlap;
  } cases[] = {
      {"spheres 2 m apart, reaches 1.1", item("A", "", sphere(1.1f)) + "," + item("B", R"(, "position": [2, 0, 0])", sphere(1.1f)), true},
      {"spheres 2 m apart, reaches 0.9", item("A", "", sphere(0.9f)) + "," + item("B", R"(, "position": [2, 0, 0])", sphere(0.9f)), false},
      {"a sphere within a scaled parent", R"({"name": "Big", "scale": [3, 3, 3], "children": [)" + item("A", "", sphere(0.4f)) +
           "]}," + item("B", R"(, "position": [2, 0, 0])", sphere(0.9f)), true},
      {"slabs 0.5 m one above the other", item("A", "", slab) + "," + item("B", R"(, "position": [0, 0.5, 0])", slab), false},
      {"slabs 0.5 m apart, one tilted", item("A", "", slab) + "," + item("B", R"(, "position": [0, 0.5, 0], "rotation": [0, 0, 20])", slab), true},
      {"a slab turned on edge beside a sphere", item("A", R"(, "rotation": [0, 0, 90])", slab) + "," +
           item("B", R"(, "position": [0, 1.4, 0])", sphere(0.5f)), true},
      {"a slab and a sphere above it", item("A", "", slab) + "," + item("B", R"(, "position": [0, 0.8, 0])", sphere(0.5f)), false},
      {"two leaves of one door", R"({"name": "Door", "children": [)" + item("A", "", sphere(1)) + "," +
           item("B", R"(, "position": [1, 0, 0])", sphere(1)) + "]}", false},
      {"a key in a drawer", R"({"name": "Drawers", "children": [{"name": "A", "components": [)" + sphere(1) +
           R"(, {"kind": "ItemScript"}, {"kind": "DrawerScript", "fields": {"itemInDrawer": "key"}}]}]},
           {"id": "key", "name": "B", "components": [)" + sphere(1) + R"(, {"kind": "ItemScript"}]})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("levels/items.json", R"({"objects": [)" + c.objects + "]}");
    Outcome run = Gravemoor("--check levels/items.json");
    // Looks for the start of the overlap message only, so other faults of these bare levels do not
    // disturb the result.
    bool named = run.output.find(R"(the volume of ")") != std::string::npos;
    EXPECT_EQ(named, c.overlap) << run.output;
    // The exit code is not compared for these cases, as it answers for all faults of the level and
    // not for overlaps alone.
    if (!c.overlap) continue;
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find(R"(A" overlaps that of ")"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(R"(B" (levels/items.json: /objects/)"), std::string::npos) << run.output;
  }
}

// A save point stores progress, but only those the game manager lists put the player back.
TEST_F(Executable, CheckNamesTheSavePointsTheGameManagerDoesNotList) {
  // Makes the level of this test the project's first one, which the run without --level at the end
  // relies on.
  Write("project.json", R"({"levels": ["levels/saves.json"], "tags": ["MainCamera"]})");
  nlohmann::json level = nlohmann::json::parse(R"({"objects": [
      {"name": "Rules", "components": [{"kind": "GravemoorGameManager"}]},
      {"name": "Eye", "tag": "MainCamera", "components": [{"kind": "Camera"}]},
      {"id": "hall", "name": "Hall save", "components": [{"kind": "BoxCollider", "fields": {"isTrigger": true}},
                                                        {"kind": "SaverScript", "fields": {"SavingIndex": 1}}]},
      {"name": "Attic", "children": [
          {"id": "attic", "name": "Attic save", "components": [{"kind": "BoxCollider", "fields": {"isTrigger": true}},
                                                              {"kind": "SaverScript", "fields": {"SavingIndex": 2}}]}]}]})");
  const std::string hall = "levels/saves.json: /objects/2: a save point that the SavingAreas of the "
                           "GravemoorGameManager on \"Rules\" do not list: the player is never put back here\n";
  const std::string attic = "levels/saves.json: /objects/3/children/0: a save point that the SavingAreas of the "
                            "GravemoorGameManager on \"Rules\" do not list: the player is never put back here\n";
  struct Case {
    // Null and "[]" are separate cases, a field left out and a list that is empty, and both must
    // report each save point.
    const char* savingAreas;  // JSON, or null when the manager leaves the field out
    std::string faults;
  };
  const Case cases[] = {
      {R"(["hall", "attic"])", ""},
      {R"(["attic", "hall", "attic"])", ""},
      {R"(["hall"])", attic},
      {R"(["attic", null])", hall},
      {"[]", hall + attic},
      {nullptr, hall + attic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.savingAreas ? c.savingAreas : "SavingAreas not set");
    // On the first pass the manager has no "fields" yet; indexing a JSON object with a missing key
    // adds it, so the reference is valid from the start.
    nlohmann::json& fields = level["objects"][0]["components"][0]["fields"];
    // Clears what the previous case set; otherwise the last case, which sets nothing, would still
    // see the empty list of the one before.
    fields = nlohmann::json::object();
    if (c.savingAreas) fields["SavingAreas"] = nlohmann::json::parse(c.savingAreas);
    Write("levels/saves.json", level.dump());
    Outcome run = Gravemoor("--check levels/saves.json");
    // This fault is present in every case, so the code is 1 even when all save points are listed.
    // That is why the save point lines are picked out below.
    EXPECT_EQ(run.exitCode, 1) << "a game manager without a player";
    std::string saveFaults;
    // Goes through the output line by line and keeps those that hold the phrase. A search that
    // finds nothing gives npos, which is larger than any `end`, and a hit beyond `end` belongs to
    // a later line, so neither is counted.
    for (size_t at = 0, end; (end = run.output.find('\n', at)) != std::string::npos; at = end + 1)
      if (run.output.find("a save point", at) < end) saveFaults += run.output.substr(at, end + 1 - at);
    EXPECT_EQ(saveFaults, c.faults);
  }

  // The level started with the fault says it in the log, and plays on.
  Outcome run = Gravemoor("");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("/objects/2: a save point that the SavingAreas"), std::string::npos) << run.output;
}

// Whatever a run refuses in an asset the level names, the check refuses with the same message.
TEST_F(Executable, CheckRefusesEveryAssetThatLoadingRefuses) {
  // Well-formed JSON, 2000 arrays deep: what is put to the test is the nesting, which could
  // exhaust the stack of a recursive reader.
  std::string deep = std::string(2000, '[') + std::string(2000, ']');
  // The length is passed because the text contains zero bytes, at which a string made from the
  // literal alone would end.
  std::string hugePng("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\xff\xff\0\0\xff\xff\x08\x06\0\0\0\0\0\0\0", 33);
  Write("sounds/beep.wav", "RIFF\x24\0\0\0WAVEfmt ");
  Write("clips/deep.json", deep);
  // A proper clip file; it becomes a fault only where a case below names it as an Animator's
  // controller.
  Write("clips/walk.json", R"({"length": 1, "curves": []})");
  Write("sprites/huge.png", hugePng);
  Write("anim/loose.controller.json", R"({"parameters": [], "layers": [{"name": "Base", "states": [
      {"name": "A", "transitions": [{"to": "B"}]}, {"name": "B"}]}]})");
  Write("models/out.gltf", R"({"asset": {"version": "2.0"}, "images": [{"uri": "../../../secret.png"}]})");
  // The same climb as in out.gltf, percent-encoded: "%2e%2e" decodes to "..", so a look at the raw
  // text for dots would miss it.
  Write("models/encoded.gltf", R"({"asset": {"version": "2.0"}, "buffers": [{"uri": "%2e%2e/%2E%2E/%2e%2e/x.bin", "byteLength": 4}]})");
  // The prefab's spawner names the prefab itself, so loading whatever it refers to would never
  // come to an end.
  Write("prefabs/breeder.json", R"({"objects": [{"name": "Breeder", "components": [
      {"kind": "EnemySpawnerScript", "fields": {"DemonPrefab": "prefabs/breeder.json"}}]}]})");
  Write("materials/outside.material.json", R"({"texture": "../../wall.png"})");
  Write("anim/deaf.controller.json", R"({"parameters": [], "states": [{"name": "A", "clip": "sounds/beep.wav"}]})");
  struct Case {
    const char* kind;
    const char* field;
    // JSON and not a string because "materials" takes a list: the braces around that one path make
    // an array of one element.
    nlohmann::json asset;
  };
  const Case cases[] = {
      {"Animation", "clip", "sounds/beep.wav"},         {"Animator", "controller", "clips/walk.json"},
      {"AudioSource", "clip", "levels/room.json"},      {"Animation", "clip", "clips/deep.json"},
      {"Image", "sprite", "sprites/huge.png"},          {"Animator", "controller", "anim/loose.controller.json"},
      {"MeshFilter", "mesh", "models/out.gltf"},        {"MeshFilter", "mesh", "models/encoded.gltf"},
      {"EnemySpawnerScript", "DemonPrefab", "prefabs/breeder.json"},
      {"MeshRenderer", "materials", {"materials/outside.material.json"}},
      {"Animator", "controller", "anim/deaf.controller.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + "." + c.field + " = " + c.asset.dump());
    // In nlohmann's brace syntax a list whose elements are all pairs starting with a string
    // becomes an object, and other lists become arrays. The number of braces therefore decides the
    // shape; dropping a pair can turn an array into an object without an error.
    Write("levels/bad.json", nlohmann::json{{"objects", {{{"name", "Thing"},
        {"components", {{{"kind", c.kind}, {"fields", {{c.field, c.asset}}}}}}}}}}.dump());
    Outcome run = Gravemoor("--level levels/bad.json");
    ASSERT_EQ(run.exitCode, 1) << run.output;
    ASSERT_TRUE(run.output.starts_with("gravemoor: levels/bad.json: ")) << run.output;
    // Keeps all that follows the program's name, the final newline included, so the check has to
    // print the message whole and end its line at the same point.
    std::string refusal = run.output.substr(std::string("gravemoor: ").size());
    Outcome check = Gravemoor("--check levels/bad.json");
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_NE(check.output.find(refusal), std::string::npos) << "the run said: " << refusal << "the check said: " << check.output;
  }
}

// Play on the menu, Start once the bar is full, then a second of walking in the house: the
// dumps are the same whether the machine is idle or every core is busy.
TEST_F(Executable, AHeadlessRunPastTheMenusStartReplaysFrameForFrameUnderAnyLoad) {
  Write("play.json", R"({"events": [
      {"time": 0.5, "event": "mouseDown", "button": 0, "position": [640, 373]},
      {"time": 0.55, "event": "mouseUp", "button": 0},
      {"time": 3.4, "event": "mouseDown", "button": 0, "position": [640, 253]},
      {"time": 3.45, "event": "mouseUp", "button": 0},
      {"time": 3.6, "event": "keyDown", "key": "W"},
      {"time": 4.6, "event": "keyUp", "key": "W"}]})");
  // Plays the recorded input once and returns the dump's text. Each call has its own prefs and
  // dump file, named after `name`, so the second run does not start from settings the first one
  // saved.
  auto play = [&](const std::string& name, unsigned busyThreads) {
    std::atomic<bool> done = false;
    std::vector<std::thread> busy;
    for (unsigned i = 0; i < busyThreads; ++i)
      busy.emplace_back([&done] {
        // Reading the atomic each time round keeps this loop real work for a core until `done` is
        // set.
        while (!done) {}
      });
    fs::path dump = dir.path() / (name + ".json");
    Outcome run = RunIn(dir.path(), std::string("--headless --frames 300 --content '") + GRAVEMOOR_CONTENT +
                                        "' --input '" + (content / "play.json").string() + "' --prefs '" +
                                        (dir.path() / (name + "-prefs.json")).string() + "' --dump '" +
                                        dump.string() + "' --dump-at 206,207,208,240");
    // Set only after RunIn has returned, so the load lasts for the whole run, and before the
    // joins, which would otherwise wait forever. The threads hold a reference to this local, so
    // they must end before the lambda does.
    done = true;
    for (auto& t : busy) t.join();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::stringstream text;
    text << std::ifstream(dump).rdbuf();
    return text.str();
  };
  const std::string quiet = play("quiet", 0);
  // Twice as many threads as cores, so the game has to share: 8 cores give 16.
  // hardware_concurrency may return 0 when it does not know, hence the floor of 1.
  const std::string loaded = play("loaded", 2 * std::max(1u, std::thread::hardware_concurrency()));
  auto snapshots = nlohmann::json::parse(quiet)["snapshots"];
  // Four frames are asked for with --dump-at, and the dump holds one snapshot more.
  ASSERT_EQ(snapshots.size(), 5u);
  EXPECT_EQ(snapshots.back()["level"], "house") << "Start reached the house";
  EXPECT_TRUE(quiet == loaded) << "the dumps differ under load";
}

// The sentences "K on 'P' needs ...; it is switched off" in a run's log or a check's output.
std::set<std::string> NeedsSaid(const std::string& output, bool fromCheck) {
  // A set, because only what is said matters here: repeats and order may differ between a log and
  // a check.
  std::set<std::string> said;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (!line.ends_with("; it is switched off")) continue;
    // A check line carries two prefixes, as in "levels/motor.json: /objects/0/components/1:
    // FirstPersonController on ...", so the text starts after the second ": ". A log line has one
    // prefix, which ends in "] ".
    size_t from = fromCheck ? line.find(": ", line.find(": ") + 2) + 2 : line.find("] ") + 2;
    said.insert(line.substr(from));
  }
  return said;
}

// What a level says as it starts, under either scheme, about what its components lack is
// what the check says of it.
TEST_F(Executable, CheckSaysWhatEachComponentLacksAsTheLevelStartsSaysIt) {
  // 1 m thick and centred at -0.5, so its top lies at height 0, where the player stands.
  const nlohmann::json floor = {{"name", "Floor"}, {"components", {{{"kind", "BoxCollider"},
                                {"fields", {{"size", {10, 1, 10}}, {"center", {0, -0.5, 0}}}}}}}};
  const nlohmann::json manager = {{"name", "Rules"}, {"components", {{{"kind", "GravemoorGameManager"}}}}};
  const nlohmann::json player = nlohmann::json::parse(R"({"id": "player", "name": "Player", "tag": "Player", "components": [
      {"kind": "CharacterController", "fields": {"center": [0, 1, 0]}}, {"kind": "FirstPersonController"},
      {"kind": "HeroPlayerScript", "fields": {"characterController": "player", "firstPersonController": "player"}}]})");
  const nlohmann::json camera = nlohmann::json::parse(
      R"({"name": "Camera", "tag": "MainCamera", "components": [{"kind": "Camera"}, {"kind": "CameraLook"}]})");
  auto thing = [](const char* name, nlohmann::json components) {
    return nlohmann::json{{"name", name}, {"components", std::move(components)}};
  };
  struct Case {
    const char* name;
    std::vector<nlohmann::json> objects;
    // A lower bound that keeps the comparison from passing on two empty sets.
    size_t said;  // sentences, at least
  };
  const Case cases[] = {
      {"a player without a game manager", {floor, player, camera}, 2},
      {"a player without touch controls", {floor, manager, player, camera}, 2},
      {"a game manager without a player", {manager, camera}, 1},
      {"a key without its KeyScript, in a level without an inventory",
       {floor, manager, player, camera,
        thing("Key", {{{"kind", "BoxCollider"}}, {{"kind", "ItemScript"}, {"fields", {{"itemType", "Key"}}}}})}, 2},
      {"a repair without its progress picture and a flashlight without its light",
       {floor, manager, player, camera,
        thing("Fuses", {{{"kind", "ItemScript"}, {"fields", {{"itemType", "ItemToMaintain"},
                                                            {"interactionType", "PressAndHold"}}}}}),
        thing("Torch", {{{"kind", "FlashLightScript"}}})}, 4},
      {"a demon without its parts", {floor, manager, player, camera, thing("Demon", {{{"kind", "DemonScript"}}})}, 4},
      {"atmosphere without what it plays or shows",
       {floor, manager, player, camera, thing("Storm", {{{"kind", "ThunderManager"}}}),
        thing("Bulb", {{{"kind", "LightFlicker"}}, {{"kind", "BlinkEffect"}}}),
        thing("Scare", {{{"kind", "EntranceScript"}}}), thing("Breath", {{{"kind", "HorrorDetector"}}})}, 7},
      {"screens without their widgets",
       {camera, thing("Clock", {{{"kind", "Timer"}}}), thing("Menu", {{{"kind", "MainMenuCanvas"}}}),
        thing("Options", {{{"kind", "SettingsScript"}}}), thing("Gate", {{{"kind", "YouWin"}}})}, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Outside the content folder, which --level accepts as an absolute path, because these runs
    // use the shipped content and must not write into it.
    fs::path level = dir.path() / "broken.json";
    std::ofstream(level) << nlohmann::json{{"objects", c.objects}}.dump();
    const std::string run = std::string("--headless --frames 3 --content '") + GRAVEMOOR_CONTENT + "' --level '" +
                            level.string() + "' --controls ";
    std::set<std::string> started = NeedsSaid(RunIn(dir.path(), run + "desktop").output, false);
    // Adds what only the touch scheme brings up. The check is given no --controls and has to
    // report the needs of both schemes at once.
    started.merge(NeedsSaid(RunIn(dir.path(), run + "touch").output, false));
    Outcome check = RunIn(dir.path(), std::string("--content '") + GRAVEMOOR_CONTENT + "' --check '" + level.string() + "'");
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_GE(started.size(), c.said);
    EXPECT_EQ(NeedsSaid(check.output, true), started) << check.output;
  }
}

TEST_F(Executable, CheckFindsNoFaultInTheShippedLevels) {
  for (const char* level : {"sandbox", "Scene_MainMenu"}) {
    // The bare names, without folder or extension, are accepted too, and the check repeats them as
    // they were given.
    Outcome run = Gravemoor(std::string("--content '") + GRAVEMOOR_CONTENT + "' --check " + level);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, std::string(level) + ": no faults\n");
  }
}

}  // namespace
