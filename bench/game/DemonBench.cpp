// The cost of a frame of the game's own demons (prefabs/demon.json): each one idles and
// patrols the spawner's points on the navigation mesh, thinks every half second and poses
// its twenty-odd parts through its animator. The player stands far off, so none attacks.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "demons/DemonScript.h"
#include "testkit/TestWorld.h"

using nlohmann::json;

namespace {

// Builds a level as JSON, loads it through the test world, lets it run until the demons have
// settled, and then times whole frames. Objects refer to each other by id, and an id may be used
// before its object appears, as the player does with the camera. The world is never reset between
// timed frames, so the demons carry their state from one to the next.
json Level(int demons) {
  json objects = json::array();
  // The box is 1 high and centred at -0.5, so its top lies at height 0, where the points and
  // demons are placed.
  objects.push_back({{"name", "Floor"}, {"position", {0, -0.5, 0}},
                     {"components", {{{"kind", "BoxCollider"}, {"fields", {{"size", {60, 1, 60}}}}}}}});
  objects.push_back({{"name", "GameManager"}, {"components", {{{"kind", "GravemoorGameManager"}}}}});
  objects.push_back({{"name", "Sounds"}, {"components", {{{"kind", "AudioSource"}}, {{"kind", "AudioManager"}}}}});
  objects.push_back({{"name", "Canvas"}, {"components", {{{"kind", "Canvas"}}, {{"kind", "GameCanvas"}}}}});
  objects.push_back({{"id", "player"}, {"name", "Player"}, {"tag", "Player"}, {"position", {0, 0, -29}},
                     {"components", {{{"kind", "CharacterController"}, {"fields", {{"center", {0, 1, 0}}}}},
                                     {{"kind", "FirstPersonController"}, {"fields", {{"Camera", "camera"}}}},
                                     {{"kind", "HeroPlayerScript"},
                                      {"fields", {{"characterController", "player"}, {"firstPersonController", "player"}}}}}}});
  objects.push_back({{"id", "camera"}, {"name", "Camera"}, {"tag", "MainCamera"}, {"position", {0, 1.6, -29}},
                     {"components", {{{"kind", "Camera"}}}}});
  json points = json::array();
  for (int i = 0; i < 8; ++i) {
    std::string id = "p" + std::to_string(i);
    points.push_back(id);
    objects.push_back({{"id", id}, {"name", id}, {"position", {-21 + 6 * i, 0, 10 + 4 * (i % 3)}}});
  }
  objects.push_back({{"name", "Spawner"}, {"components", {{{"kind", "EnemySpawnerScript"}, {"fields", {
      {"Points_Demon", points}, {"DemonPrefab", "prefabs/demon.json"}, {"canSpawn", false}}}}}}});
  // Rows of eight across x from -24 to 24, rows 2 apart: demon 9 stands at x = -24 + 48 / 7 =
  // -17.1, z = 6. The 48.0 keeps the division from truncating.
  for (int i = 0; i < demons; ++i)
    objects.push_back({{"template", "prefabs/demon.json"}, {"name", "Demon " + std::to_string(i)},
                       {"position", {-24 + 48.0 * (i % 8) / 7, 0, 4 + 2 * (i / 8)}},
                       {"overrides", {{"DemonScript", {{"enemyType", i % 2 ? "Walking" : "Crawling"},
                                                       {"IdlePeriod", 0}}}}}});
  return {{"objects", objects}};
}

void BM_DemonsPatrolling(benchmark::State& state) {
  TestKit::TestWorld tw;
  if (!tw.Load(Level(int(state.range(0))).dump())) {
    state.SkipWithError(tw.LastError().c_str());
    return;
  }
  tw.Step(600);  // ten seconds in: all of them up, most walking
  // Counted once, before the clock starts, so the counter tells what state the timed frames began
  // in.
  int walking = 0;
  for (auto* d : Platform::FindObjectsOfType<Gravemoor::DemonScript>())
    walking += d->currentStatus == Gravemoor::BehoviourType::Patrolling;
  state.counters["patrolling"] = walking;
  for (auto _ : state) tw.Step();
  state.SetLabel(std::to_string(state.range(0)) + " demons, one 1/60 s frame");
}
// Each result includes the level's fixed cost; one more demon costs about (time at 24 - time at 8)
// / 16.
BENCHMARK(BM_DemonsPatrolling)->Arg(1)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond);

}  // namespace
