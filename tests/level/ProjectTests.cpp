// The project file: levels in build order, layers and their collisions, quality levels,
// input axes and buttons; and the game's own project as shipped.
#include "LevelKinds.h"

#include "GameTypes.h"
#include "engine/content/JsonNode.h"

namespace LevelTests {
namespace {

// The game's actions are declared, as in every program that reads the game's project.
Engine::Project Read(const std::string& json, std::string& error) {
  // Must come before the read, because the project's action names are checked against those the
  // game has declared.
  RegisterGameTypes();
  TestKit::TempDir dir;
  std::ofstream(dir.path() / "project.json") << json;
  try {
    // The second argument is the name that opens each complaint, so messages say "project.json"
    // and not the path of the temporary folder.
    return Engine::ReadProject(dir.path() / "project.json", "project.json");
  } catch (const Engine::LevelError& e) {
    // Turns the exception into text so that tests can compare it. On success `error` is left
    // untouched, so the caller must pass in an empty string.
    error = e.what();
    return {};
  }
}

TEST(Project, TheGamesProjectNamesItsLayersQualityLevelsAndInputs) {
  RegisterGameTypes();
  std::filesystem::path file = std::filesystem::path(GRAVEMOOR_CONTENT) / "project.json";
  // Read without a catch: a mistake in the game's own project throws, and gtest reports that as a
  // failure of this test.
  Engine::Project p = Engine::ReadProject(file, "project.json");
  EXPECT_EQ(p.LayerIndex("Default"), 0);
  EXPECT_EQ(p.LayerIndex("TransparentFX"), 1);
  EXPECT_EQ(p.LayerIndex("Ignore Raycast"), 2);
  EXPECT_EQ(p.LayerIndex("Water"), 4);
  EXPECT_EQ(p.LayerIndex("UI"), 5);
  // These layers may have any number from 8 up. A missing layer gives -1 and so fails the same
  // check.
  for (auto layer : {"Player", "Interactable", "Push", "Enemy"}) EXPECT_GE(p.LayerIndex(layer), 8) << layer;
  // An ASSERT, because the lines below index into the list.
  ASSERT_EQ(p.qualityLevels.size(), 3u);
  EXPECT_EQ(p.qualityLevels[0].name, "Low");
  EXPECT_EQ(p.qualityLevels[2].name, "High");
  // Returns a copy of the binding. When the name is missing it records a failure and returns an
  // empty binding, so the comparisons that follow still run.
  auto axis = [&](const std::string& name) {
    for (auto& a : p.axes)
      if (a.name == name) return a;
    ADD_FAILURE() << "no axis " << name;
    return Engine::AxisBinding{};
  };
  EXPECT_EQ(axis("Horizontal").positiveKeys, (std::vector<std::string>{"D", "RightArrow"}));
  EXPECT_EQ(axis("Vertical").negativeKeys, (std::vector<std::string>{"S", "DownArrow"}));
  EXPECT_EQ(axis("Mouse X").deviceAxis, "mouse x");
  EXPECT_EQ(axis("Mouse Y").deviceAxis, "mouse y");
  // A missing button gives an empty list, which fails the comparison by itself, so no separate
  // failure is recorded.
  auto button = [&](const std::string& name) {
    for (auto& b : p.buttons)
      if (b.name == name) return b.keys;
    return std::vector<std::string>{};
  };
  EXPECT_EQ(button("Fire1"), std::vector<std::string>{"mouse 0"});
  // Every action the game declared is bound, the desktop keys as the README's controls table
  // says, and a controller button beside them.
  using Keys = std::vector<std::string>;
  // Whole lists are compared, so the order of the keys within an action counts as well as their
  // names.
  const std::pair<const char*, Keys> bindings[] = {
      {"Interact", {"E", "pad west"}},
      {"Repair", {"mouse 0", "pad right trigger"}},
      {"Fire", {"mouse 0", "pad right trigger"}},
      {"Flashlight", {"F", "pad right shoulder"}},
      {"Burst", {"mouse 1", "pad left trigger"}},
      {"Inventory", {"Tab", "pad north", "pad back"}},
      {"InventoryLeft", {"A", "pad left shoulder"}},
      {"InventoryRight", {"D", "pad right shoulder"}},
      {"Pause", {"Escape", "pad start"}},
      {"Jump", {"Space", "pad south"}},
      {"Crouch", {"LeftControl", "RightControl", "pad east"}},
      {"Sprint", {"LeftShift", "pad left stick"}},
      {"BreakFree", {"mouse 0", "pad right trigger"}},
      {"TryPadlock", {"mouse 0", "pad right trigger"}},
      {"Back", {"pad east"}},
  };
  // The reader refuses undeclared actions and actions bound twice, so equal counts mean that every
  // declared action has a binding.
  ASSERT_EQ(p.actions.size(), Engine::DeclaredActions().size());
  for (auto& [name, keys] : bindings) {
    // Not captured as a binding: the sanitizer build's clang 14 cannot.
    auto it = std::find_if(p.actions.begin(), p.actions.end(), [&, &wanted = name](auto& a) { return a.name == wanted; });
    ASSERT_NE(it, p.actions.end()) << name;
    EXPECT_EQ(it->keys, keys) << name;
  }
}

TEST(Project, LevelsLayersAndCollisionsAreReadInOrder) {
  std::string error;
  // The collisions name layers that are listed after them, so the layer names have to be known
  // before the pairs are resolved, whatever the order of keys in the file.
  Engine::Project p = Read(R"({
    "ignoreCollisions": [["Player", "Ghost"]],
    "layers": {"0": "Default", "8": "Player", "31": "Ghost"},
    "levels": ["levels/Menu.json", "levels/deep/../Crypt.json"],
    "qualityLevels": [{"name": "Low"}, {"name": "High", "shadows": true}],
    "defaultQuality": "High"
  })", error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(p.levels.size(), 2u);
  EXPECT_EQ(p.levels[1].name, "Crypt");
  // The path is tidied when read: "levels/deep/../Crypt.json" becomes "levels/Crypt.json", so one
  // level has one spelling for lookups.
  EXPECT_EQ(p.levels[1].path, "levels/Crypt.json");
  EXPECT_EQ(p.LevelIndex("Crypt"), 1);
  EXPECT_EQ(p.LevelIndex("levels/Menu.json"), 0);
  EXPECT_EQ(p.LayerIndex("Ghost"), 31);
  // Layers without a name read as empty text, so a plain search for "" would find one of them. It
  // must count as not found.
  EXPECT_EQ(p.LayerIndex(""), -1);
  // Row 8 is Player and bit 31 is Ghost. One pair in the file clears the bit in both rows, so the
  // answer does not depend on which layer is asked about. The literal is unsigned because bit 31
  // is the sign bit of a plain int.
  EXPECT_EQ(p.collisionMatrix[8] & (1u << 31), 0u);
  EXPECT_EQ(p.collisionMatrix[31] & (1u << 8), 0u);
  // Player still collides with itself: pairs the file does not mention stay on.
  EXPECT_NE(p.collisionMatrix[8] & (1u << 8), 0u);
  // The file names the default level, and the project keeps its index: "High" is the second entry,
  // so 1.
  EXPECT_EQ(p.defaultQuality, 1);
  EXPECT_TRUE(p.qualityLevels[1].shadows);
  EXPECT_EQ(p.qualityLevels[1].renderScale, 1) << "what the file leaves out keeps its default";
}

// Plain pointers are enough here, since every row is made of string literals.
struct BadProject {
  const char* json;
  const char* message;
};

TEST(Project, MistakesNameTheirPlace) {
  // Each row is a whole project file with one mistake, and keys it leaves out are not complained
  // about. With no layers given, even "Default" is unknown, so the collision row blames entry 0/0
  // and not "Nope". For duplicates the later entry is blamed. In the last row, column 15 is the
  // bracket right after the stray comma.
  const BadProject cases[] = {
      {R"({"levls": []})", "project.json: /levls: unknown key \"levls\""},
      {R"({"layers": {"32": "Far"}})", "/layers/32: a layer key is its number, 0 to 31"},
      {R"({"layers": {"1": "A", "2": "A"}})", "/layers/2: two layers are named \"A\""},
      {R"({"ignoreCollisions": [["Default", "Nope"]]})", "/ignoreCollisions/0/0: unknown layer \"Default\""},
      {R"({"levels": ["a/Menu.json", "b/Menu.json"]})", "/levels/1: two levels are named \"Menu\""},
      {R"({"levels": ["Menu"]})", "/levels/0: a level is a .json file"},
      {R"({"defaultQuality": "Ultra"})", "/defaultQuality: no quality level is named \"Ultra\""},
      {R"({"axes": [{"name": "Horizontal", "positive": ["D"], "device": "mouse x"}]})", "/axes/0: an axis is fed either by keys"},
      {R"({"axes": [{"name": "H", "positive": ["D"], "gravty": 3}]})", "/axes/0/gravty: unknown key"},
      {R"({"buttons": [{"name": "Jump"}]})", "/buttons/0: a button needs a \"name\" and \"keys\""},
      {R"({"actions": [{"name": "Intract", "keys": ["E"]}]})",
       "/actions/0/name: unknown action \"Intract\" (the game's actions: Interact, "},
      {R"({"actions": [{"name": "Jump", "keys": ["Space", "Spacebar"]}]})", "/actions/0/keys/1: unknown key \"Spacebar\""},
      {R"({"actions": [{"name": "Jump", "keys": ["pad select"]}]})", "/actions/0/keys/0: unknown key \"pad select\""},
      {R"({"actions": [{"name": "Fire", "keys": ["mouse 3"]}]})", "/actions/0/keys/0: unknown key \"mouse 3\""},
      {R"({"actions": [{"name": "Jump", "keys": ["Space"]}, {"name": "Jump", "keys": ["pad south"]}]})",
       "/actions/1/name: the action \"Jump\" is bound twice"},
      {R"({"actions": [{"name": "Jump", "keys": []}]})", "/actions/0: an action needs a \"name\" and \"keys\""},
      {R"({"actions": [{"name": "Jump", "keys": ["Space"], "pad": "south"}]})", "/actions/0/pad: unknown key \"pad\""},
      {R"({"actions": [{"name": "Jump", "keys": "Space"}]})", "/actions/0/keys: expected"},
      {R"({"fixedTimestep": 0})", "/fixedTimestep: the fixed time step must be positive"},
      {R"({"qualityLevels": [{"name": "Low", "textureBudgetMiB": 0}]})",
       "/qualityLevels/0/textureBudgetMiB: a texture budget lies in 1..4095 MiB (found 0)"},
      {"{\"tags\": [\"a\",]}", "project.json: line 1, column 15: syntax error"},
  };
  for (const BadProject& c : cases) {
    // Declared inside the loop so that each row starts empty; otherwise a row that is wrongly
    // accepted would still show the message of the row before.
    std::string error;
    Read(c.json, error);
    // If the project was accepted, `error` is empty, the search finds nothing and the row fails
    // with an empty "got".
    EXPECT_NE(error.find(c.message), std::string::npos) << "expected \"" << c.message << "\"\n     got \"" << error << "\"";
  }
}

// Uses the fixture's project and not the game's, so "Water" is unknown here although the game has
// it as layer 4.
TEST_F(LevelTest, LayersAreFoundByNameAndNumber) {
  EXPECT_EQ(Levels::LayerIndex("Enemy"), 11);
  EXPECT_EQ(Levels::LayerName(8), "Player");
  EXPECT_EQ(Levels::LayerIndex("Water"), -1);
  EXPECT_EQ(Levels::LayerName(3), "");
  // Layer numbers end at 31. One beyond that gives an empty name, just like layer 3, which is in
  // range but has no name.
  EXPECT_EQ(Levels::LayerName(99), "");
}

}  // namespace
}  // namespace LevelTests
