// The peer workload: a 60 x 60 m floor of nine rooms, a player circling on its capsule,
// demons patrolling and chasing on the navigation mesh, piles of loose boxes kept awake,
// and trigger items counting the player's sphere. Headless, 1/60 s frames, 50 Hz physics.
//
// Prints one line per scenario:
//   engine scenario N M K median_ms p90_ms p99_ms rss_mb startup_ms entries
// Each scenario runs in its own process so that its peak memory and start-up are its own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "GameTypes.h"
#include "engine/Modules.h"
#include "engine/level/LevelLoader.h"
#include "engine/scene/LogSink.h"
#include "engine/scene/World.h"
#include "platform/Navigation.h"
#include "platform/Physics.h"

using namespace Platform;
using nlohmann::json;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kWarmup = 120, kMeasured = 1200;
const Vector3 kPatrol[9] = {{-20, 0, -20}, {0, 0, -20}, {20, 0, -20}, {-20, 0, 0}, {0, 0, 0},
                            {20, 0, 0},    {-20, 0, 20}, {0, 0, 20}, {20, 0, 20}};

class WorkloadPlayer : public Behaviour {
 public:
  void Update() override {
    float t = Time::Clock() * 2 * Mathf::PI / 10;
    Vector3 target{20 + 6 * std::cos(t), 0, 20 + 6 * std::sin(t)};
    Vector3 here = transform().Position();
    auto* capsule = GetComponent<CharacterController>();
    vertical_ = capsule->IsGrounded() ? -1.0f : vertical_ - 15 * Time::DeltaTime();
    capsule->Move({target.x - here.x, vertical_ * Time::DeltaTime(), target.z - here.z});
  }
  static void Reflect(TypeBuilder<WorkloadPlayer>&) {}

 private:
  float vertical_ = 0;
};

class WorkloadDemon : public Behaviour {
 public:
  int index = 0;
  Handle<Transform> player;
  void Start() override {
    agent_ = GetComponent<NavMeshAgent>();
    agent_->SetDestination(kPatrol[Random::Range(0, 9)]);
    nextThink_ = Time::Clock() + 0.5f * float(index % 30) / 30;
  }
  void Update() override {
    if (Time::Clock() < nextThink_) return;
    nextThink_ += 0.5f;
    if (Vector3::Distance(transform().Position(), player->Position()) <= 15)
      agent_->SetDestination(player->Position());
    else if (!agent_->PathPending() && agent_->RemainingDistance() <= 0.5f)
      agent_->SetDestination(kPatrol[Random::Range(0, 9)]);
  }
  static void Reflect(TypeBuilder<WorkloadDemon>& t) {
    t.Field("index", &WorkloadDemon::index).Field("player", &WorkloadDemon::player);
  }

 private:
  NavMeshAgent* agent_ = nullptr;
  float nextThink_ = 0;
};

// Keeps the piles awake: one box a frame, round robin, gets a small shove.
class WorkloadShaker : public Behaviour {
 public:
  void Start() override { boxes_ = FindObjectsOfType<Rigidbody>(); }
  void Update() override {
    if (boxes_.empty()) return;
    boxes_[next_++ % boxes_.size()]->AddForce({1, 2, 0.5f}, ForceMode::Impulse);
  }
  static void Reflect(TypeBuilder<WorkloadShaker>&) {}

 private:
  std::vector<Rigidbody*> boxes_;
  size_t next_ = 0;
};

int entries = 0;

class WorkloadItem : public Behaviour {
 public:
  bool armed = true;
  int seen = 0;
  void Update() override { seen += armed; }
  void OnTriggerEnter(Collider& other) override { entries += other.CompareTag("Player"); }
  void OnTriggerExit(Collider&) override {}
  static void Reflect(TypeBuilder<WorkloadItem>& t) { t.Field("armed", &WorkloadItem::armed); }
};

json Box(const std::string& name, Vector3 centre, Vector3 size, bool dynamic = false) {
  json components = {{{"kind", "BoxCollider"}, {"fields", {{"size", {size.x, size.y, size.z}}}}}};
  if (dynamic) components.push_back({{"kind", "Rigidbody"}, {"fields", {{"mass", 1}}}});
  return {{"name", name}, {"position", {centre.x, centre.y, centre.z}}, {"components", components}};
}

// A wall along one axis through the whole floor, with a 2 m doorway in each 20 m segment.
void Wall(json& objects, bool alongZ, float at) {
  for (int segment = 0; segment < 3; ++segment) {
    float start = -30 + 20.0f * float(segment);
    for (auto [a, b] : {std::pair{start, start + 9.0f}, std::pair{start + 11.0f, start + 20.0f}}) {
      float mid = (a + b) / 2, len = b - a;
      objects.push_back(alongZ ? Box("Wall", {at, 1.5f, mid}, {0.3f, 3, len}) : Box("Wall", {mid, 1.5f, at}, {len, 3, 0.3f}));
    }
  }
}

Vector3 RandomFloorPoint(float y) {
  // Room interiors only, clear of the walls at -10 and 10.
  auto coordinate = [] {
    float c = Random::Range(-28.0f, 28.0f);
    return std::fabs(std::fabs(c) - 10) < 1.0f ? c + 2.0f : c;
  };
  return {coordinate(), y, coordinate()};
}

std::string Level(int demons, int boxes, int items) {
  json objects = json::array();
  objects.push_back(Box("Floor", {0, -0.5f, 0}, {60, 1, 60}));
  objects.push_back(Box("Wall", {30, 1.5f, 0}, {0.3f, 3, 60}));
  objects.push_back(Box("Wall", {-30, 1.5f, 0}, {0.3f, 3, 60}));
  objects.push_back(Box("Wall", {0, 1.5f, 30}, {60, 3, 0.3f}));
  objects.push_back(Box("Wall", {0, 1.5f, -30}, {60, 3, 0.3f}));
  for (float at : {-10.0f, 10.0f}) Wall(objects, true, at), Wall(objects, false, at);
  objects.push_back(
      {{"id", "player"}, {"name", "Player"}, {"tag", "Player"}, {"position", {26, 0, 20}},
       {"components",
        {{{"kind", "CharacterController"}, {"fields", {{"radius", 0.4}, {"height", 2}, {"center", {0, 1, 0}}}}},
         {{"kind", "WorkloadPlayer"}}}},
       {"children",
        {{{"name", "PlayerSphere"}, {"tag", "Player"}, {"position", {0, 1, 0}},
          {"components", {{{"kind", "SphereCollider"}, {"fields", {{"radius", 0.5}, {"isTrigger", true}}}}}}}}}});
  for (int i = 0; i < demons; ++i) {
    Vector3 p = RandomFloorPoint(0);
    objects.push_back({{"name", "Demon"}, {"position", {p.x, p.y, p.z}},
                       {"components",
                        {{{"kind", "NavMeshAgent"}, {"fields", {{"speed", 3.5}, {"acceleration", 8}}}},
                         {{"kind", "WorkloadDemon"}, {"fields", {{"index", i}, {"player", "player"}}}}}}});
  }
  for (int pile = 0; pile < boxes / 4; ++pile) {
    Vector3 p = RandomFloorPoint(0);
    for (int level = 0; level < 4; ++level) objects.push_back(Box("Box", {p.x, 0.25f + 0.5f * float(level), p.z}, {0.5f, 0.5f, 0.5f}, true));
  }
  for (int i = 0; i < items; ++i) {
    Vector3 p = RandomFloorPoint(1);
    objects.push_back({{"name", "Item"}, {"position", {p.x, p.y, p.z}},
                       {"components",
                        {{{"kind", "SphereCollider"}, {"fields", {{"radius", 1.0}, {"isTrigger", true}}}},
                         {{"kind", "WorkloadItem"}}}}});
  }
  objects.push_back({{"name", "Shaker"}, {"components", {{{"kind", "WorkloadShaker"}}}}});
  return json{{"objects", objects}}.dump();
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

int RunScenario(const char* name, int demons, int boxes, int items) {
  auto begin = std::chrono::steady_clock::now();
  Engine::LogSink::SetEcho(false);
  RegisterGameTypes();
  TypeRegistry::Global()
      .Add<WorkloadPlayer>("WorkloadPlayer")
      .Add<WorkloadDemon>("WorkloadDemon")
      .Add<WorkloadShaker>("WorkloadShaker")
      .Add<WorkloadItem>("WorkloadItem");
  Engine::WorldOptions options;
  options.contentRoot = GRAVEMOOR_CONTENT;
  options.headless = true;
  options.seed = 12345;
  std::string error;
  auto world = Engine::StartWorld(options, error);
  Random::Seed(12345);
  if (!world || !world->Loader().LoadFromString(Level(demons, boxes, items), name, error)) {
    std::fprintf(stderr, "workload %s: %s\n", name, error.c_str());
    return 1;
  }
  world->Frame(kFrame);
  double startup = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  for (int i = 1; i < kWarmup; ++i) world->Frame(kFrame);
  std::vector<double> times;
  for (int i = 0; i < kMeasured; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    world->Frame(kFrame);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("gravemoor %s %d %d %d %.3f %.3f %.3f %.1f %.0f %d\n", name, demons, boxes, items,
              Percentile(times, 0.5), Percentile(times, 0.9), Percentile(times, 0.99), double(usage.ru_maxrss) / 1024,
              startup, entries);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  struct Scenario {
    const char* name;
    int demons, boxes, items;
  } scenarios[] = {{"S1", 3, 20, 40}, {"S2", 200, 200, 1000}};
  // One scenario by name runs in this process (handy under a debugger or a profiler).
  for (const Scenario& s : scenarios)
    if (argc > 1 && std::string_view(argv[1]) == s.name) return RunScenario(s.name, s.demons, s.boxes, s.items);
  std::puts("engine scenario N M K median_ms p90_ms p99_ms rss_mb startup_ms entries");
  std::fflush(stdout);
  int failures = 0;
  for (const Scenario& s : scenarios) {
    pid_t child = fork();
    if (child == 0) {
      int status = RunScenario(s.name, s.demons, s.boxes, s.items);
      std::fflush(stdout);
      _exit(status);
    }
    int status = 0;
    waitpid(child, &status, 0);
    failures += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  return failures;
}
