// Costs of the physics runtime: ray casts against a busy level, one character Move in a
// furnished room, and one fixed step of a level full of bodies and triggers.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "engine/physics/PhysicsSystem.h"
#include "platform/Physics.h"
#include "testkit/TestWorld.h"

using namespace Platform;

namespace {
struct Level {
  TestKit::TestWorld test;
  // A fixed seed repeats the same layout from run to run. All random values come from this one
  // engine, so adding or moving a draw shifts every later one and makes results hard to compare
  // with earlier ones.
  std::mt19937 random{12345};

  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
  GameObject& Object(const char* name, Vector3 at) {
    GameObject& o = test.world().CreateObject(name);
    o.transform().SetPosition(at);
    return o;
  }
  BoxCollider& Box(Vector3 at, Vector3 size, bool trigger = false) {
    auto& box = Object("Box", at).AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return box;
  }
  // Centred half a unit down with height 1, so the walking surface is at height 0.
  void Floor(float size) { Box({0, -0.5f, 0}, {size, 1, size}); }
  Engine::PhysicsSystem& Physics() { return *test.world().Service<Engine::PhysicsSystem>(); }
};

void RaycastAgainst500Colliders(benchmark::State& state) {
  Level level;
  level.Floor(60);
  for (int i = 0; i < 500; ++i) {
    // Braces evaluate their values from left to right, which fixes which draw becomes x, y or z.
    // Function call parentheses would not promise that order.
    Vector3 at{level.Uniform(-25, 25), level.Uniform(0, 3), level.Uniform(-25, 25)};
    // Multiples of three become 167 balls and the other 333 are boxes. Of the boxes, the 33 whose
    // index is a multiple of ten are triggers.
    if (i % 3 == 0) level.Object("Ball", at).AddComponent<SphereCollider>();
    else level.Box(at, {level.Uniform(0.3f, 2), level.Uniform(0.3f, 2), level.Uniform(0.3f, 2)}, i % 10 == 0);
  }
  // Rays are prepared ahead so that drawing and normalising them is not timed. The count is a
  // power of two, which lets the mask 1023 wrap the index: ray 1024 is ray 0 again.
  std::vector<Ray> rays;
  for (int i = 0; i < 1024; ++i) {
    Vector3 dir{level.Uniform(-1, 1), level.Uniform(-0.3f, 0.1f), level.Uniform(-1, 1)};
    rays.push_back({{level.Uniform(-25, 25), 1.5f, level.Uniform(-25, 25)}, dir.Normalized()});
  }
  size_t i = 0, hits = 0;
  RaycastHit hit;
  for (auto _ : state) {
    hits += Physics::Raycast(rays[i++ & 1023], hit, 30) ? 1 : 0;
  }
  state.SetItemsProcessed(int64_t(state.iterations()));
  // The share of rays that hit something. A shift here means the scene or the query changed, so
  // the times are no longer like for like.
  state.counters["hit_ratio"] = double(hits) / double(state.iterations());
}
BENCHMARK(RaycastAgainst500Colliders);

void MoveInAFurnishedRoom(benchmark::State& state) {
  Level level;
  level.Floor(12);
  // Each pass adds two facing walls, one across x and one across z, so the two passes close a room
  // reaching 5 units from its centre.
  for (float s : {-1.0f, 1.0f}) {
    level.Box({s * 5, 1.5f, 0}, {0.3f, 3, 10});
    level.Box({0, 1.5f, s * 5}, {10, 3, 0.3f});
  }
  // Beds, tables, cabinets and clutter around the walls, leaving the middle free.
  for (int i = 0; i < 40; ++i) {
    // 0.157 is about a fortieth of a full turn, so 40 pieces go round once. Both radii are at
    // least 3, which keeps every piece's centre at least 3 units from the middle.
    float angle = float(i) * 0.157f;
    Vector3 at{std::cos(angle) * level.Uniform(3, 4.5f), level.Uniform(0.2f, 0.8f), std::sin(angle) * level.Uniform(3, 4.5f)};
    level.Box(at, {level.Uniform(0.3f, 1.2f), level.Uniform(0.4f, 1.6f), level.Uniform(0.3f, 1.2f)});
  }
  for (int i = 0; i < 5; ++i) level.Box({level.Uniform(-2, 2), 1, level.Uniform(-2, 2)}, {1, 1, 1}, true);
  GameObject& player = level.Object("Player", {0, 1.1f, 0});
  auto& cc = player.AddComponent<CharacterController>();
  cc.radius = 0.4f;
  player.AddComponent<SphereCollider>();
  level.test.Step(1);
  float t = 0;
  for (auto _ : state) {
    t += 1.0f / 60;
    // The heading turns at 0.6 radians a second at speed 3. Unhindered, that is a circle of radius
    // 3 / 0.6 = 5 starting at the centre and reaching z = 10, beyond the wall at 5, so the path
    // leads into furniture and walls. The -1 presses the character to the floor.
    Vector3 along{std::cos(t * 0.6f) * 3, -1, std::sin(t * 0.6f) * 3};
    cc.Move(along * (1.0f / 60));
  }
  state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(MoveInAFurnishedRoom);

void FixedStep500Bodies50Triggers(benchmark::State& state) {
  Level level;
  level.Floor(60);
  std::vector<Rigidbody*> bodies;
  for (int pile = 0; pile < 125; ++pile) {
    float x = level.Uniform(-25, 25), z = level.Uniform(-25, 25);
    for (int k = 0; k < 4; ++k) {
      // Half-unit cubes with centres at 0.25, 0.75, 1.25 and 1.75 rest exactly on each other
      // without overlap. 125 piles of four give the 500 bodies.
      BoxCollider& box = level.Box({x, 0.25f + 0.5f * float(k), z}, {0.5f, 0.5f, 0.5f});
      bodies.push_back(&box.gameObject().AddComponent<Rigidbody>());
    }
  }
  for (int i = 0; i < 50; ++i) {
    auto& zone = level.Object("Zone", {level.Uniform(-25, 25), 1, level.Uniform(-25, 25)}).AddComponent<SphereCollider>();
    zone.radius = 1;
    zone.isTrigger = true;
  }
  // Lets the piles settle before timing starts.
  level.test.Step(30);
  Engine::World& world = level.test.world();
  // Carries on across iterations. Ten pushes per step over 500 bodies reach a given body every 50
  // steps, which is one simulated second.
  size_t next = 0;
  for (auto _ : state) {
    // Keeps bodies awake the way the game's pushes and knock-downs do.
    for (int k = 0; k < 10; ++k) bodies[next++ % bodies.size()]->AddForce({1, 2, 0.5f}, ForceMode::Impulse);
    level.Physics().FixedStep(world, 0.02f);
  }
  state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(FixedStep500Bodies50Triggers)->Unit(benchmark::kMillisecond);
// The large peer workload's physics: the player's capsule with its sphere circling through
// 1000 trigger spheres among 200 boxes kept awake, one Move per frame at 60 frames a second
// and the 50 Hz steps that frame needs.
class EntryCounter : public Behaviour {
 public:
  // Shared by all the counters, so it holds one total for the scene. It outlives a run, which is
  // why the benchmark sets it to zero before its loop.
  static inline int entries = 0;
  void OnTriggerEnter(Collider& other) override {
    // The tumbling boxes can enter the zones too; the tag test keeps them out of the count.
    if (other.CompareTag("Player")) ++entries;
  }
  static void Reflect(TypeBuilder<EntryCounter>&) {}
};

void PlayerThroughThousandTriggers(benchmark::State& state) {
  // The registry is global and outlives this function, which the library may call more than once,
  // so the type is added just the first time.
  if (!TypeRegistry::Global().Find(typeid(EntryCounter))) TypeRegistry::Global().Add<EntryCounter>("EntryCounter");
  Level level;
  level.Floor(60);
  std::vector<Rigidbody*> boxes;
  for (int pile = 0; pile < 50; ++pile) {
    float x = level.Uniform(-28, 28), z = level.Uniform(-28, 28);
    for (int k = 0; k < 4; ++k)
      boxes.push_back(&level.Box({x, 0.25f + 0.5f * float(k), z}, {0.5f, 0.5f, 0.5f}).gameObject().AddComponent<Rigidbody>());
  }
  for (int i = 0; i < 1000; ++i) {
    GameObject& item = level.Object("Item", {level.Uniform(-28, 28), 1, level.Uniform(-28, 28)});
    auto& zone = item.AddComponent<SphereCollider>();
    zone.radius = 1;
    zone.isTrigger = true;
    item.AddComponent<EntryCounter>();
  }
  // This is the circle's point at angle 0, 20 + 6 = 26 across and 20 deep, so the first move is a
  // small one.
  GameObject& player = level.Object("Player", {26, 1.1f, 20});
  player.SetTag("Player");
  auto& cc = player.AddComponent<CharacterController>();
  cc.radius = 0.4f;
  player.AddComponent<SphereCollider>().radius = 0.5f;
  Engine::World& world = level.test.world();
  EntryCounter::entries = 0;
  // Frame time and simulated time are kept apart. The steps catch up with the clock and the
  // remainder carries over to later frames.
  double clock = 0, stepped = 0;
  size_t frame = 0;
  for (auto _ : state) {
    const float dt = 1.0f / 60;
    clock += dt;
    float angle = float(clock) * 2 * Mathf::PI / 10;
    Vector3 target{20 + 6 * std::cos(angle), 0, 20 + 6 * std::sin(angle)};
    Vector3 here = player.transform().Position();
    // The move is measured from where the player really is, so ground lost to an obstacle is made
    // up in the next frame. The fall per frame is 15 / 3600 + 0.05, about 0.054, enough to keep
    // contact with the floor.
    cc.Move(Vector3{target.x - here.x, -15 * dt * dt - 0.05f, target.z - here.z});
    boxes[frame++ % boxes.size()]->AddForce({1, 2, 0.5f}, ForceMode::Impulse);
    // A frame of about 0.0167 s is shorter than a step, so the first frame runs none and the
    // second, at 0.033 s, runs one. Over time that is five steps for six frames.
    for (; stepped + 0.02 <= clock; stepped += 0.02) level.Physics().FixedStep(world, 0.02f);
  }
  state.counters["entries"] = EntryCounter::entries;
  state.SetItemsProcessed(int64_t(state.iterations()));
}
// The fixed count makes 20 simulated seconds, two laps of ten, so the number of entries can be
// compared between runs.
BENCHMARK(PlayerThroughThousandTriggers)->Unit(benchmark::kMillisecond)->Iterations(1200);

// A template placed over and over at one spot: building the pile, one step and the teardown.
// Static colliders pair with nothing, so the cost grows with the pile, not with its square.
void StaticPileAtOneSpot(benchmark::State& state) {
  const int pile = int(state.range(0));
  int64_t pairs = 0;
  for (auto _ : state) {
    // Created inside the loop so that building and destroying the pile are both timed. The pair
    // count must be read before the closing brace, where the level goes away.
    Level level;
    // No Rigidbody is added, so the boxes stay static although all of them overlap. If they did
    // pair, 1,000 boxes would make 1,000 * 999 / 2 = 499,500 pairs, which the counter would
    // reveal.
    for (int i = 0; i < pile; ++i) level.Box({0, 0.5f, 0}, {1, 1, 1});
    level.test.Step(1);
    pairs = level.Physics().Bullet().getPairCache()->getNumOverlappingPairs();
  }
  state.counters["pairs"] = double(pairs);
  // Gives the library the size of this run, from which it fits a growth curve over the three pile
  // sizes.
  state.SetComplexityN(pile);
}
BENCHMARK(StaticPileAtOneSpot)->Arg(1000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
}  // namespace
