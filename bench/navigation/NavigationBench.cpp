// The cost of navigation in the measured level of 3 x 3 rooms: a frame of agents patrolling
// between the room centres, the bake at load, and a load that finds the mesh in the cache.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/LogSink.h"
#include "navigation/Blocks.h"
#include "testkit/ScopedEnv.h"
#include "platform/Navigation.h"
#include "testkit/TestWorld.h"

using namespace Platform;

namespace {

const std::vector<Vector3> PatrolPoints = [] {
  std::vector<Vector3> points;
  for (float x : {-20.0f, 0.0f, 20.0f})
    for (float z : {-20.0f, 0.0f, 20.0f}) points.push_back({x, 0, z});
  return points;
}();

// The rooms level with `count` agents at seeded random places, each off to a patrol point.
nlohmann::json PatrolLevel(int count, std::mt19937& random) {
  nlohmann::json objects = NavigationTests::Blocks().Rooms().Objects();
  std::uniform_real_distribution<float> across(-28, 28);
  for (int i = 0; i < count; ++i)
    objects.push_back({{"name", "demon" + std::to_string(i)},
                       {"position", {across(random), 0, across(random)}},
                       {"components", {{{"kind", "NavMeshAgent"}, {"fields", {{"speed", 3.5}, {"acceleration", 8}}}}}}});
  return {{"objects", objects}};
}

// A running rooms level of agents patrolling between the room centres, their cache aside.
class Patrol {
 public:
  explicit Patrol(int count) : env_("XDG_CACHE_HOME", cache_.path().string()), random_(12345) {
    Engine::LogSink::SetEcho(false);
    if (!tw_.Load(PatrolLevel(count, random_).dump())) return;
    agents_ = FindObjectsOfType<NavMeshAgent>();
    for (NavMeshAgent* a : agents_) a->SetDestination(PatrolPoints[pick_(random_)]);
  }
  bool Ready() const { return !agents_.empty(); }
  const std::string& Error() const { return tw_.LastError(); }
  Engine::World& World() { return tw_.world(); }
  // Sends every agent that has arrived to another patrol point.
  void Retarget() {
    for (NavMeshAgent* a : agents_)
      if (a->RemainingDistance() <= 0.5f) a->SetDestination(PatrolPoints[pick_(random_)]);
  }

 private:
  TestKit::TempDir cache_;
  TestKit::ScopedEnv env_;
  TestKit::TestWorld tw_;
  std::mt19937 random_;
  std::uniform_int_distribution<size_t> pick_{0, PatrolPoints.size() - 1};
  std::vector<NavMeshAgent*> agents_;
};

// Navigation's own share of a frame, per agent.
void CrowdFrame(benchmark::State& state) {
  const int count = int(state.range(0));
  Patrol patrol(count);
  if (!patrol.Ready()) return state.SkipWithError(patrol.Error().c_str());
  auto& navigation = *patrol.World().Service<Engine::NavigationSystem>();
  auto frame = [&] {
    navigation.BeforeUpdate(patrol.World(), 1.0f / 60);
    patrol.Retarget();
  };
  for (int i = 0; i < 120; ++i) frame();  // paths found, agents under way
  for (auto _ : state) frame();
  state.counters["per_agent"] =
      benchmark::Counter(double(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(CrowdFrame)->Arg(10)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

// A whole frame of the running game, every system included, with the patrols.
void WorldFrame(benchmark::State& state) {
  Patrol patrol(int(state.range(0)));
  if (!patrol.Ready()) return state.SkipWithError(patrol.Error().c_str());
  auto frame = [&] {
    patrol.World().Frame(1.0f / 60);
    patrol.Retarget();
  };
  for (int i = 0; i < 120; ++i) frame();
  for (auto _ : state) frame();
}
BENCHMARK(WorldFrame)->Arg(3)->Arg(200)->Unit(benchmark::kMicrosecond);

void BakeRooms(benchmark::State& state) {
  const auto soup = NavigationTests::Blocks().Rooms().Soup();
  const NavMeshSettings settings;
  for (auto _ : state) {
    Engine::BakedNavMesh baked;
    std::string error;
    if (!Engine::BakeNavMesh(soup.vertices, soup.triangles, settings, baked, error))
      return state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(baked.data.data());
  }
}
BENCHMARK(BakeRooms)->Unit(benchmark::kMillisecond);

// What a level load does when the cache holds its mesh: hash the geometry, read, load.
void CacheHit(benchmark::State& state) {
  const auto soup = NavigationTests::Blocks().Rooms().Soup();
  const NavMeshSettings settings;
  TestKit::TempDir dir;
  const auto file = dir.path() / "rooms.navmesh";
  Engine::BakedNavMesh baked;
  std::string error;
  if (!Engine::BakeNavMesh(soup.vertices, soup.triangles, settings, baked, error) ||
      !Engine::WriteNavMeshCache(file, Engine::NavMeshKey(soup.vertices, soup.triangles, settings), baked.data, error))
    return state.SkipWithError(error.c_str());
  for (auto _ : state) {
    std::vector<unsigned char> data;
    const uint64_t key = Engine::NavMeshKey(soup.vertices, soup.triangles, settings);
    if (Engine::ReadNavMeshCache(file, key, data) != Engine::CacheRead::Hit) return state.SkipWithError("cache miss");
    benchmark::DoNotOptimize(Engine::NavMesh::Create(data, error));
  }
}
BENCHMARK(CacheHit)->Unit(benchmark::kMicrosecond);

}  // namespace
