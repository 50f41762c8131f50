// The cost of reading, checking and building levels, and of copying templates.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <fstream>

#include "engine/Modules.h"
#include "engine/content/AssetStore.h"
#include "engine/level/LevelLoader.h"
#include "engine/level/SceneParser.h"
#include "testkit/TestWorld.h"

using namespace Platform;

namespace {

// Measures a level's way from JSON text to live objects, and the copying of a small object tree
// from a template or from a live original. The component here has fields of several kinds, among
// them handles and a list of handles, so reading and copying have references to deal with as well
// as plain values. Each benchmark first sets up the content folder, which also registers the
// component, and only then opens a world on it.
class Sentry : public Behaviour {
 public:
  float Range = 1;
  int Rank = 0;
  std::string Call;
  Vector3 Post;
  Handle<GameObject> Partner;
  // The JSON gives an object's id here too, though the handle is to the component.
  Handle<Sentry> Leader;
  std::vector<Handle<GameObject>> Route;
  void Update() override {}
  static void Reflect(TypeBuilder<Sentry>& t) {
    // These names are the keys under "fields" in both JSON texts below; a rename has to reach them
    // too.
    t.Field("Range", &Sentry::Range).Field("Rank", &Sentry::Rank).Field("Call", &Sentry::Call)
     .Field("Post", &Sentry::Post).Field("Partner", &Sentry::Partner).Field("Leader", &Sentry::Leader)
     .Field("Route", &Sentry::Route);
  }
};

// A content folder with a project and one template: a sentry with two children.
struct BenchContent {
  TestKit::TempDir dir;
  BenchContent() {
    // Comes before any JSON is read, since the component is found there by its registered name.
    // The library may call a benchmark function several times, so registering must bear repeats.
    Engine::RegisterAllTypes();
    TypeRegistry::Global().Add<Sentry>("BenchSentry");
    std::filesystem::create_directories(dir.path() / "prefabs");
    std::ofstream(dir.path() / "project.json") << R"({"layers": {"0": "Default", "8": "Enemy"}})";
    // The references stay inside the template: Partner and Route name its children, Leader the
    // root itself.
    std::ofstream(dir.path() / "prefabs/Sentry.json") << R"({"objects": [{"name": "Sentry", "layer": "Enemy",
      "components": [{"kind": "BenchSentry", "fields": {"Range": 4, "Partner": "eye", "Leader": "root", "Route": ["eye", "hand"]}}],
      "id": "root",
      "children": [{"id": "eye", "name": "Eye", "position": [0, 1.7, 0]}, {"id": "hand", "name": "Hand", "position": [0.3, 1.2, 0.2]}]}]})";
  }
};

// 5,000 objects: 1,000 roots with four children each, every root with a component whose
// fields refer to its children and to the previous root.
std::string BigLevel() {
  std::string json = R"({"objects": [)";
  for (int i = 0; i < 1000; ++i) {
    // The first root has no predecessor and is its own leader.
    std::string id = "r" + std::to_string(i), previous = "r" + std::to_string(i > 0 ? i - 1 : 0);
    // Roots stand on a grid 40 wide. Root 85 is r85 at [5, 0, 2], with leader r84, partner r85c0
    // and route r85c1, r85c2. Those children come later in the text, so their ids are used before
    // they are defined; the fourth child, c3, is referred to by nothing.
    json += (i ? "," : "") + std::string(R"({"id": ")") + id + R"(", "name": "Sentry )" + std::to_string(i) +
            R"(", "layer": "Enemy", "position": [)" + std::to_string(i % 40) + ", 0, " + std::to_string(i / 40) +
            R"(], "rotation": [0, 90, 0], "components": [{"kind": "BenchSentry", "fields": {"Range": 2.5, "Rank": )" +
            std::to_string(i) + R"(, "Call": "halt", "Post": [1, 2, 3], "Partner": ")" + id + R"(c0", "Leader": ")" +
            previous + R"(", "Route": [")" + id + R"(c1", ")" + id + R"(c2"]}}], "children": [)";
    for (int c = 0; c < 4; ++c)
      json += (c ? "," : "") + std::string(R"({"id": ")") + id + "c" + std::to_string(c) + R"(", "name": "Part", "position": [0, )" +
              std::to_string(c) + R"(, 0]})";
    json += "]}";
  }
  return json + "]}";
}

// Bytes of heap in use, from the allocator.
double HeapInUse() { return double(mallinfo2().uordblks); }

void LoadLevelOf5000Objects(benchmark::State& state) {
  BenchContent content;
  TestKit::TestWorld tw(content.dir.path());
  const std::string json = BigLevel();
  std::string error;
  // Read after the text and the world exist, so neither counts. The difference stands for one
  // level only while each load releases the level before it.
  double before = HeapInUse();
  for (auto _ : state)
    if (!tw.loader().LoadFromString(json, "bench level", error)) state.SkipWithError(error.c_str());
  // What one loaded level of 5,000 objects keeps on the heap (the JSON text excluded).
  state.counters["level_MB"] = (HeapInUse() - before) / 1e6;
}
BENCHMARK(LoadLevelOf5000Objects)->Unit(benchmark::kMillisecond);

// Reading and checking alone: the part a background load does on its own thread.
void CheckLevelOf5000Objects(benchmark::State& state) {
  BenchContent content;
  TestKit::TestWorld tw(content.dir.path());
  const std::string json = BigLevel();
  Engine::SceneParser parser(tw.world().GetProject(), tw.world().Assets());
  // The parsed result is a temporary, so freeing it is part of the measured time.
  for (auto _ : state) benchmark::DoNotOptimize(parser.ParseText(json, "bench level"));
}
BENCHMARK(CheckLevelOf5000Objects)->Unit(benchmark::kMillisecond);

void Create1000FromTemplate(benchmark::State& state) {
  BenchContent content;
  TestKit::TestWorld tw(content.dir.path());
  std::string error;
  auto prefab = tw.world().Assets().Load<Template>("prefabs/Sentry.json", error);
  if (!prefab) return state.SkipWithError(error.c_str());
  // Sized once, so that storing the pointers never allocates inside the timed part.
  std::vector<GameObject*> made(1000);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) made[size_t(i)] = &Instantiate(*prefab, Vector3(float(i), 0, 0), Quaternion());
    // Clearing away stays off the clock. One iteration is 1000 copies of three objects each, so 3
    // ms would mean 3 us a copy.
    state.PauseTiming();
    for (GameObject* o : made) Destroy(*o);
    tw.Step();
    state.ResumeTiming();
  }
}
BENCHMARK(Create1000FromTemplate)->Unit(benchmark::kMillisecond);

void Copy1000LiveObjects(benchmark::State& state) {
  BenchContent content;
  TestKit::TestWorld tw(content.dir.path());
  std::string error;
  auto prefab = tw.world().Assets().Load<Template>("prefabs/Sentry.json", error);
  if (!prefab) return state.SkipWithError(error.c_str());
  // Kept out of the list of copies, so the clean-up spares it and each iteration copies the same
  // object.
  GameObject& original = Instantiate(*prefab);
  std::vector<GameObject*> made(1000);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) made[size_t(i)] = &Instantiate(original);
    state.PauseTiming();
    for (GameObject* o : made) Destroy(*o);
    tw.Step();
    state.ResumeTiming();
  }
}
BENCHMARK(Copy1000LiveObjects)->Unit(benchmark::kMillisecond);

}  // namespace
