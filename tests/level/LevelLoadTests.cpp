// A level with every kind of field loads whole: values, references, hooks, lists, enums,
// all in place before the first Awake.
#include <fstream>

#include "LevelKinds.h"

namespace LevelTests {
namespace {

// The Guard on "tower" refers to its own child and to "lamp", which comes later in the file, so
// references can be filled in only once the objects they name exist. "Numbered" writes the enum,
// the layer, the mask and the colour as numbers where "tower" uses names and text.
const char* kWatchtower = R"({
  "objects": [
    {"id": "tower", "name": "Tower", "tag": "Player", "layer": "Player",
     "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "components": [
       {"kind": "Guard", "enabled": false, "fields": {
         "Speed": 4.5, "Count": 7, "Loud": true, "Title": "Warden", "mood": "Angry",
         "Offset": [0.5, -1], "Home": [10, 0, -4], "Tint": "#ff800080", "Facing": [30, 0, 0],
         "Sees": ["Player", "Enemy"], "Buddy": "lamp", "Post": "post", "Light": "lamp",
         "Orders": "notes/orders.txt", "Codes": [3, 1, 4],
         "Route": [{"target": "post", "wait": 2}, {"target": null}],
         "OnAlarm": [{"target": "lamp", "kind": "Lamp", "method": "Flash"},
                     {"target": "lamp", "kind": "Lamp", "method": "SetIntensity", "argument": 0.5}]
       }}
     ],
     "children": [
       {"id": "post", "name": "Post", "active": false, "position": [0, 5, 0]}
     ]},
    {"id": "lamp", "name": "Lamp", "components": [{"kind": "Lamp", "fields": {"Intensity": 2}}]},
    {"name": "Numbered", "layer": 11, "components": [{"kind": "Guard", "fields": {"mood": 1, "Sees": 6, "Tint": [0, 1, 0]}}]}
  ]
})";

TEST_F(LevelTest, EveryKindOfFieldLoadsAndReferencesAreInPlaceBeforeAwake) {
  ASSERT_TRUE(tw.Load(kWatchtower)) << tw.LastError();
  GameObject& tower = *tw.Find("Tower");
  EXPECT_EQ(tower.Tag(), "Player");
  // The file says "Player"; the fixture's project gives that layer the number 8.
  EXPECT_EQ(tower.Layer(), 8);
  EXPECT_EQ(tower.transform().Position(), Vector3(1, 2, 3));
  EXPECT_NEAR(tower.transform().EulerAngles().y, 90, 1e-3);
  EXPECT_EQ(tower.transform().LocalScale(), Vector3(2, 2, 2));
  EXPECT_FALSE(tw.Find("Post")->ActiveSelf());
  EXPECT_EQ(tw.Find("Tower/Post")->transform().Parent(), &tower.transform());

  Guard& g = Get<Guard>("Tower");
  Lamp& lamp = Get<Lamp>("Lamp");
  EXPECT_FLOAT_EQ(g.Speed, 4.5f);
  EXPECT_EQ(g.Count, 7);
  EXPECT_TRUE(g.Loud);
  EXPECT_EQ(g.Title, "Warden");
  EXPECT_EQ(g.mood, Mood::Angry);
  EXPECT_EQ(g.Offset, Vector2(0.5f, -1));
  EXPECT_EQ(g.Home, Vector3(10, 0, -4));
  // The text is read as red, green, blue, alpha in pairs of hex digits: ff, 80, 00, 80. Hex 80 is
  // 128, so green and alpha are both 128/255. With alpha first, green would come out as 0.
  EXPECT_FLOAT_EQ(g.Tint.g, 128 / 255.0f);
  EXPECT_FLOAT_EQ(g.Tint.a, 128 / 255.0f);
  // Compared with a tolerance because the angle is turned into a quaternion and back, which costs
  // some precision.
  EXPECT_NEAR(g.Facing.EulerAngles().x, 30, 1e-3);
  // A list of layer names becomes one bit per layer: Player is 8 and Enemy is 11, so the mask is
  // 256 + 2048 = 2304.
  EXPECT_EQ(g.Sees.bits, (1u << 8) | (1u << 11));
  EXPECT_EQ(g.Buddy.Get(), tw.Find("Lamp"));
  EXPECT_EQ(g.Post.Get(), &tw.Find("Post")->transform());
  EXPECT_EQ(g.Light.Get(), &lamp);
  ASSERT_TRUE(g.Orders);
  EXPECT_EQ(g.Orders->text, "Hold the crypt until dawn.\n");
  EXPECT_EQ(g.Orders->path, "notes/orders.txt");
  EXPECT_EQ(g.Codes, (std::vector<int>{3, 1, 4}));
  ASSERT_EQ(g.Route.size(), 2u);
  EXPECT_EQ(g.Route[0].target.Get(), tw.Find("Post"));
  EXPECT_FLOAT_EQ(g.Route[0].wait, 2);
  // An explicit null is allowed and gives an empty handle. The entry still counts, which is why
  // the route has two stops.
  EXPECT_FALSE(g.Route[1].target);

  // Authored disabled: Awake ran, with every reference already set; Start waits.
  EXPECT_FALSE(g.Enabled());
  EXPECT_TRUE(g.buddyAtAwake);
  // The value 2 comes from the level, whereas a Lamp's default is 1. The lamp's own fields were
  // therefore set before the tower's Awake, even though the lamp stands later in the file.
  EXPECT_FLOAT_EQ(g.lightAtAwake, 2);
  tw.Step();
  // Still the initial -1 after a whole frame, so Start has not been called on the disabled Guard.
  EXPECT_EQ(g.countAtStart, -1);

  // Runs both hooks on the lamp: Flash raises its count to 1, and SetIntensity takes it from 2 to
  // the argument stored in the level, 0.5.
  g.Alarm();
  EXPECT_EQ(lamp.flashes, 1);
  EXPECT_FLOAT_EQ(lamp.Intensity, 0.5f);

  Guard& numbered = Get<Guard>("Numbered");
  EXPECT_EQ(tw.Find("Numbered")->Layer(), 11);
  EXPECT_EQ(numbered.mood, Mood::Wary);
  // A bare number is the mask itself and not a layer number: 6 sets bits 1 and 2, while layer 6
  // would have been 64.
  EXPECT_EQ(numbered.Sees.bits, 6u);
  // Three numbers give red, green and blue; alpha is filled in as 1.
  EXPECT_EQ(numbered.Tint, Color(0, 1, 0, 1));
  EXPECT_EQ(numbered.Speed, 1) << "a field the level leaves out keeps its default";
}

TEST_F(LevelTest, AValueWithASetterGoesThroughItInLevelsAndCopies) {
  ASSERT_TRUE(tw.Load(R"({"objects": [
    {"name": "Full", "components": [{"kind": "Gauge", "fields": {"fill": 1.7}}]},
    {"name": "Low", "components": [{"kind": "Gauge", "fields": {"fill": 0.25}}]}
  ]})")) << tw.LastError();
  EXPECT_FLOAT_EQ(Get<Gauge>("Full").Fill(), 1);
  EXPECT_FLOAT_EQ(Get<Gauge>("Low").Fill(), 0.25f);
  // The original holds 0.25 and a new Gauge starts at 0.5, so a copy that missed the property
  // would show up here.
  GameObject& copy = Instantiate(*tw.Find("Low"));
  EXPECT_FLOAT_EQ(copy.GetComponent<Gauge>()->Fill(), 0.25f);
}

TEST_F(LevelTest, LoadingReplacesTheLevelAndSetsItsNameAndIndex) {
  ASSERT_TRUE(tw.LoadFile("Start")) << tw.LastError();
  EXPECT_EQ(Levels::ActiveName(), "Start");
  EXPECT_EQ(Levels::ActiveIndex(), 0);
  Handle<GameObject> gate = tw.Find("Gate");

  // Only asks for the switch. The old level lives on until the frame ends, so code that runs after
  // the request in the same frame can still use its objects.
  Levels::Load(1);
  EXPECT_TRUE(gate) << "the switch waits for the end of the frame";
  tw.Step();
  EXPECT_FALSE(gate);
  EXPECT_EQ(Levels::ActiveName(), "Crypt");
  EXPECT_EQ(Levels::ActiveIndex(), 1);
  EXPECT_NE(tw.Find("Coffin"), nullptr);

  // A level can be asked for by index, name or path. The path is matched against the project's
  // list, so the index is 0 again.
  Levels::Load("levels/Start.json");
  tw.Step();
  EXPECT_EQ(Levels::ActiveIndex(), 0);
  EXPECT_EQ(Levels::Count(), 2);
}

// A store keeps what it read until nothing holds it and it is told to let go.
TEST(AssetStore, ReleaseUnusedForgetsOnlyWhatNothingHolds) {
  TestKit::TempDir dir;
  Engine::AssetStore store(dir.path());
  store.RegisterLoader(Note::AssetKind, [](const std::filesystem::path& file, std::string&) {
    auto note = std::make_shared<Note>();
    std::getline(std::ifstream(file), note->text);
    return std::shared_ptr<Asset>(note);
  });
  std::string error;
  // Each temporary stream closes its file at the end of its pass, so the text is on disk before
  // the store reads it.
  for (const char* name : {"kept.txt", "dropped.txt"}) std::ofstream(dir.path() / name) << "old";
  auto kept = store.Load<Note>("kept.txt", error);
  // The pointer to dropped.txt is a temporary that dies with this condition, while `kept` stays
  // alive. That difference is what ReleaseUnused has to tell apart.
  ASSERT_TRUE(kept && store.Load<Note>("dropped.txt", error)) << error;
  // Changes both files on disk, so the text a later Load returns shows whether it came from memory
  // or was read again.
  for (const char* name : {"kept.txt", "dropped.txt"}) std::ofstream(dir.path() / name) << "new";
  store.ReleaseUnused();
  // Compares pointers: the store must hand out the same Note and not an equal one, or two holders
  // of one asset could drift apart.
  EXPECT_EQ(store.Load<Note>("kept.txt", error), kept);
  EXPECT_EQ(kept->text, "old");
  EXPECT_EQ(store.Load<Note>("dropped.txt", error)->text, "new") << "read again";
}

TEST_F(LevelTest, ARequestForALevelThatFailsKeepsTheCurrentOne) {
  ASSERT_TRUE(tw.LoadFile("Start")) << tw.LastError();
  for (auto bad : {"Nowhere", "levels/Broken.json"}) {
    // Load returns nothing to check here, so the test steps a frame to let the request be tried
    // and then looks at what is running.
    Levels::Load(bad);
    tw.Step();
    EXPECT_NE(tw.Find("Gate"), nullptr) << bad;
    EXPECT_EQ(Levels::ActiveName(), "Start");
  }
  // The project has two levels, so 0 and 1 are the valid indices and 7 lies past the end.
  Levels::Load(7);
  tw.Step();
  EXPECT_EQ(Levels::ActiveName(), "Start");
}

// Only the command line may open a level outside the content folder; the game's own requests
// (the menu's level name, a restart) stay inside it, and a level so opened restarts itself.
TEST_F(LevelTest, RunTimeNamesStayInTheContentFolderAndALevelOpenedByPathRestartsItself) {
  TestKit::TempDir outside;
  const std::filesystem::path file = outside.path() / "Elsewhere.json";
  std::ofstream(file) << R"({"objects": [{"name": "Stranger"}]})";
  ASSERT_TRUE(tw.LoadFile("Start")) << tw.LastError();
  // Tries the same file under two spellings: its absolute path, and one that climbs out with
  // "../../" followed by the path without its leading slash. Both must be refused.
  for (const std::string& name : {file.string(), std::string("../../") + file.lexically_relative("/").string()}) {
    Levels::Load(name);
    tw.Step();
    EXPECT_EQ(Levels::ActiveName(), "Start") << name;
    // The error can be read straight after the call, without stepping a frame.
    EXPECT_TRUE(Levels::LoadAsync(name).Error().find("content folder") != std::string::npos) << name;
  }

  ASSERT_TRUE(tw.LoadFile(file.string())) << tw.LastError();
  Handle<GameObject> first = tw.Find("Stranger");
  Levels::Reload();
  tw.Step();
  // The handle refers to the first Stranger, so it turns false even though the reloaded level has
  // an object of the same name.
  EXPECT_FALSE(first) << "a fresh copy";
  EXPECT_NE(tw.Find("Stranger"), nullptr);
  EXPECT_EQ(Levels::ActiveName(), "Elsewhere");
}

TEST_F(LevelTest, QuitAsksTheWorldToStop) {
  EXPECT_FALSE(Application::IsQuitting());
  Application::Quit();
  EXPECT_TRUE(Application::IsQuitting());
  EXPECT_TRUE(tw.world().QuitRequested());
}

}  // namespace
}  // namespace LevelTests
