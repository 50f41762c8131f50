// Every way a level file can be wrong is caught before anything is built, named by file
// and JSON path, and the running level stays as it was.
#include "LevelKinds.h"

namespace LevelTests {
namespace {

// One row of the table below. The test loads the json over a running level and looks for the
// message anywhere inside the reported error, so a row may quote only the part of the complaint
// that matters to it.
struct BadLevel {
  // Also becomes the test's name, with each character that is not a letter or digit turned into an
  // underscore. Two rows must therefore still differ after that change, since gtest refuses
  // duplicate names.
  const char* what;
  // An owned string, because many rows are put together at run time by GuardWith and Nested.
  std::string json;
  std::string message;  // a fragment of the expected complaint
};

// Wraps the given JSON object, unchanged, as the fields of a Guard that is component 0 of object
// 0, which is why the expected places start with /objects/0/components/0/fields. The two other
// objects are targets for references and hooks: "lamp" has a Lamp, while "bare" has no components,
// so asking it for a Lamp must fail.
std::string GuardWith(const std::string& fields) {
  // The exact spelling of this prefix matters to the "number overflow" row. It is 81 characters
  // long and {"Speed": takes ten more with its space, so 1e999 begins at column 92, the column
  // that row expects. Adding even one space here moves it.
  return R"({"objects": [{"id": "g", "name": "G", "components": [{"kind": "Guard", "fields": )" + fields +
         R"(}]}, {"id": "lamp", "components": [{"kind": "Lamp"}]}, {"id": "bare"}]})";
}

// Objects each the only child of the one before.
std::string Nested(int depth) {
  // Nested(2) gives {"objects": [{"children": [{"children": []}]}]}, so the innermost object has
  // an empty list of children.
  std::string json = R"({"objects": [)";
  for (int i = 0; i < depth; ++i) json += R"({"children": [)";
  // Closes one list and one object for each level opened above; the last "]}" then closes the
  // top-level list and the file's own object.
  for (int i = 0; i < depth; ++i) json += "]}";
  return json + "]}";
}

const BadLevel kBadLevels[] = {
    {"syntax", "{\n  \"objects\": [\n    {\"name\": }\n  ]\n}", "test level: line 3, column 14: syntax error"},
    {"not an object", "[]", "test level: /: expected an object, found an array"},
    {"unknown top key", R"({"object": []})", "test level: /object: unknown key \"object\""},
    {"unknown object key", R"({"objects": [{"nmae": "x"}]})", "/objects/0/nmae: unknown key \"nmae\" (expected one of: id, name"},
    {"unknown kind", R"({"objects": [{"components": [{"kind": "Gaurd"}]}]})",
     "/objects/0/components/0/kind: unknown component kind \"Gaurd\""},
    {"transform as kind", R"({"objects": [{"components": [{"kind": "Transform"}]}]})", "has its transform already"},
    {"unknown field", GuardWith(R"({"Sped": 3})"), "/objects/0/components/0/fields/Sped: unknown field \"Sped\" of Guard"},
    {"float as string", GuardWith(R"({"Speed": "fast"})"), "fields/Speed: expected a number, found a string"},
    {"int as float", GuardWith(R"({"Count": 2.5})"), "fields/Count: expected a whole number"},
    {"bool as number", GuardWith(R"({"Loud": 1})"), "fields/Loud: expected true or false"},
    {"enum name", GuardWith(R"({"mood": "Furious"})"), "\"Furious\" is not a value of Mood (values: Calm, Wary, Angry)"},
    {"enum number", GuardWith(R"({"mood": 2})"), "fields/mood: 2 is not a value of Mood"},
    {"vector length", GuardWith(R"({"Home": [1, 2]})"), "fields/Home: expected [x, y, z]"},
    {"colour text", GuardWith(R"({"Tint": "#12345"})"), "fields/Tint: expected a colour"},
    {"layer name", GuardWith(R"({"Sees": ["Player", "Lava"]})"), "fields/Sees/1: unknown layer \"Lava\""},
    {"object layer", R"({"objects": [{"layer": 40}]})", "/objects/0/layer: a layer number must lie between 0 and 31"},
    {"tag", R"({"objects": [{"tag": "Boss"}]})", "/objects/0/tag: unknown tag \"Boss\""},
    {"dangling reference", GuardWith(R"({"Buddy": "ghost"})"), "fields/Buddy: no object with id \"ghost\" in this file"},
    {"reference in a list", GuardWith(R"({"Route": [{"target": "ghost"}]})"), "fields/Route/0/target: no object with id"},
    {"struct field", GuardWith(R"({"Route": [{"wiat": 1}]})"), "fields/Route/0/wiat: unknown field \"wiat\" of Waypoint"},
    {"component missing", GuardWith(R"({"Light": "bare"})"), "fields/Light: object \"bare\" has no Lamp component"},
    {"duplicate id", R"({"objects": [{"id": "a"}, {"id": "a"}]})",
     "/objects/1/id: duplicate id \"a\" (first used at /objects/0/id)"},
    {"missing asset", GuardWith(R"({"Orders": "notes/lost.txt"})"), "fields/Orders: missing file \"notes/lost.txt\""},
    {"path leaves root", GuardWith(R"({"Orders": "../project.json"})"), "fields/Orders: asset path \"../project.json\" leaves the content folder"},
    {"absolute path", GuardWith(R"({"Orders": "/etc/passwd"})"), "leaves the content folder"},
    {"corrupt asset", GuardWith(R"({"Orders": "notes/corrupt.txt"})"),
     "fields/Orders: cannot load TestNote \"notes/corrupt.txt\": the note is scrambled"},
    {"hook method", GuardWith(R"({"OnAlarm": [{"target": "lamp", "kind": "Lamp", "method": "Blink"}]})"),
     "fields/OnAlarm/0/method: Lamp has no method \"Blink\" (methods: Flash, SetIntensity)"},
    {"hook argument type", GuardWith(R"({"OnAlarm": [{"target": "lamp", "kind": "Lamp", "method": "SetIntensity", "argument": "dim"}]})"),
     "fields/OnAlarm/0/argument: expected a number, found a string"},
    {"hook needless argument", GuardWith(R"({"OnAlarm": [{"target": "lamp", "kind": "Lamp", "method": "Flash", "argument": 1}]})"),
     "fields/OnAlarm/0/argument: Lamp.Flash takes no argument"},
    {"hook target kind", GuardWith(R"({"OnAlarm": [{"target": "bare", "kind": "Lamp", "method": "Flash"}]})"),
     "fields/OnAlarm/0/kind: object \"bare\" has no Lamp component"},
    {"hook unknown key", GuardWith(R"({"OnAlarm": [{"target": "lamp", "kind": "Lamp", "method": "Flash", "arg": 1}]})"),
     "fields/OnAlarm/0/arg: unknown key"},
    {"template includes itself", R"({"objects": [{"template": "prefabs/LoopA.json"}]})",
     "prefabs/LoopB.json: /objects/0/children/0/template: template \"prefabs/LoopA.json\" includes itself "
     "(prefabs/LoopA.json -> prefabs/LoopB.json -> prefabs/LoopA.json)"},
    {"template naming itself in a field", GuardWith(R"({"Prefab": "prefabs/Selfish.json"})"),
     "prefabs/Selfish.json: /objects/0/components/0/fields/Prefab: cannot load Template \"prefabs/Selfish.json\": "
     "the template refers to itself through its fields"},
    {"missing template", R"({"objects": [{"template": "prefabs/Ghost.json"}]})",
     "/objects/0/template: missing file \"prefabs/Ghost.json\""},
    {"template with two roots", R"({"objects": [{"template": "prefabs/Pair.json"}]})",
     "template \"prefabs/Pair.json\" holds 2 root objects at /objects: a template holds exactly one root object"},
    {"override kind", R"({"objects": [{"template": "prefabs/Demon.json", "overrides": {"Lamp": {"Intensity": 1}}}]})",
     "/objects/0/overrides/Lamp: the template's object \"Demon\" has no Lamp component"},
    {"child override path", R"({"objects": [{"template": "prefabs/Demon.json", "childOverrides": {"Nose": {"Lamp": {}}}}]})",
     "/objects/0/childOverrides/Nose: the template has no object \"Nose\" under its root"},
    {"child override field", R"({"objects": [{"template": "prefabs/Demon.json", "childOverrides": {"Eye": {"Lamp": {"Glow": 1}}}}]})",
     "/objects/0/childOverrides/Eye/Lamp/Glow: unknown field \"Glow\" of Lamp"},
    {"override field", R"({"objects": [{"template": "prefabs/Demon.json", "overrides": {"Guard": {"Sped": 1}}}]})",
     "/objects/0/overrides/Guard/Sped: unknown field \"Sped\" of Guard"},
    {"float overflow", GuardWith(R"({"Speed": 1e300})"), "fields/Speed: number out of range"},
    {"number overflow", GuardWith(R"({"Speed": 1e999})"), "test level: line 1, column 92: number overflow parsing '1e999'"},
    {"runaway nesting", Nested(300), "objects are nested more than 200 deep"},
    // Each template is 120 deep, well within the limit, but the one placed inside the other
    // nests its objects 240 deep.
    {"templates nesting templates", R"({"objects": [{"template": "prefabs/DeepOuter.json"}]})",
     "objects are nested more than 200 deep (templates placed inside count too)"},
    {"runaway lists", R"({"objects": )" + std::string(1100, '[') + std::string(1100, ']') + "}",
     "test level: line 1, column 1036: lists and objects are nested more than 1024 deep"},
    {"instance components", R"({"objects": [{"template": "prefabs/Demon.json", "components": []}]})",
     "/objects/0/components: unknown key"},
};

// Adds GetParam to the level fixture. gtest builds a new fixture for every row, so no row sees the
// world another one left behind.
class BadLevelTest : public LevelTest, public ::testing::WithParamInterface<BadLevel> {};

TEST_P(BadLevelTest, IsRefusedWithFileAndPlaceAndTheLevelStays) {
  // A good level has to be running first, or the checks that it stays would prove nothing. ASSERT
  // ends the test here if it is not.
  ASSERT_TRUE(tw.LoadFile("Start")) << tw.LastError();
  // A handle turns false once its object is destroyed, so it proves that this very Gate survived.
  // A second search by name would also accept a Gate that had been torn down and built again.
  Handle<GameObject> gate = tw.Find("Gate");
  // Comparing the count afterwards catches objects of the refused level left beside the old ones,
  // which the handle to the Gate would not show.
  int before = ObjectCount();

  EXPECT_FALSE(tw.Load(GetParam().json));
  // Searches for a fragment rather than comparing the whole text, and prints both on a mismatch so
  // that the row can be corrected from the output.
  EXPECT_NE(tw.LastError().find(GetParam().message), std::string::npos)
      << "expected \"" << GetParam().message << "\"\n     got \"" << tw.LastError() << "\"";
  EXPECT_TRUE(gate);
  EXPECT_EQ(ObjectCount(), before);
  EXPECT_EQ(Levels::ActiveName(), "Start");
}

// Makes one test per table row, so a failure names its row and a single mistake can be run alone
// with a filter.
INSTANTIATE_TEST_SUITE_P(EachMistake, BadLevelTest, ::testing::ValuesIn(kBadLevels),
                         [](const auto& info) {
                           // gtest accepts only letters, digits and underscores in these names, so
                           // "bool as number" becomes "bool_as_number".
                           std::string name = info.param.what;
                           // Taken by reference, so that the replacement changes the name itself
                           // and not a copy of the character.
                           for (char& c : name)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST_F(LevelTest, AFileOutsideTheContentFolderLoadsByItsPath) {
  TestKit::TempDir dir;
  auto file = dir.path() / "Outside.json";
  // The stream is a temporary that is destroyed at the end of this statement, which flushes and
  // closes the file before the loader opens it.
  std::ofstream(file) << R"({"objects": [{"name": "Stray", "components": [{"kind": "Guard", "fields": {"Orders": "notes/orders.txt"}}]}]})";
  ASSERT_TRUE(tw.LoadFile(file.string())) << tw.LastError();
  // The level's name is the file's name without its folder and extension. Its index is -1 because
  // the project's list of levels does not hold it.
  EXPECT_EQ(Levels::ActiveName(), "Outside");
  EXPECT_EQ(Levels::ActiveIndex(), -1);
  EXPECT_TRUE(Get<Guard>("Stray").Orders) << "assets still come from the content folder";
}

TEST_F(LevelTest, AnUnknownLevelNameListsTheLevelsThereAre) {
  // LoadFile takes a level's name as well as a path. This one is a letter away from "Crypt", and
  // the complaint lists the known names in build order.
  EXPECT_FALSE(tw.LoadFile("Cript"));
  EXPECT_EQ(tw.LastError(), "no level named \"Cript\" in project.json (levels: Start, Crypt)");
}

}  // namespace
}  // namespace LevelTests
