// The peer workload: a 60 x 60 m floor of nine rooms, a player circling on its capsule,
// demons patrolling and chasing on the navigation mesh, piles of loose boxes kept awake,
// and trigger items counting the player's sphere. Headless, 1/60 s frames, 50 Hz physics.
//
// Prints one line per scenario:
//   engine scenario N M K median_ms p90_ms p99_ms rss_mb startup_ms entries
// then '#' lines: the mean time per frame of each part of the runtime, and the shared
// libraries' share of start-up and memory. Each scenario runs in a process of its own,
// started with execve, so that its peak memory and its start-up (from the execve to the end
// of the first frame, dynamic loading included) are its own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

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

using Clock = std::chrono::steady_clock;
// The moment main was entered, and the name of the variable that carries the moment of the
// execve (steady_clock is the system's monotonic clock, the same in both processes).
const Clock::time_point kMainEntered = Clock::now();
constexpr const char* kExecStamp = "GRAVEMOOR_WORKLOAD_EXEC_NS";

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
      {{"id", "player"}, {"name", "Player"}, {"position", {26, 0, 20}},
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
  // The crowd settings every engine of the comparison uses: Detour's defaults.
  objects.push_back({{"name", "Navigation"},
                     {"components",
                      {{{"kind", "NavMeshSettings"},
                        {"fields",
                         {{"agentRadius", 0.4}, {"agentHeight", 2}, {"agentMaxClimb", 0.4}, {"cellSize", 0.2},
                          {"avoidanceDivisions", 7}, {"avoidanceRings", 2}, {"avoidanceDepth", 5},
                          {"neighbourRange", 12}}}}}}});
  return json{{"objects", objects}}.dump();
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// Resident memory of the shared libraries mapped into the process (MB), and their count.
std::pair<double, int> SharedLibraryMemory() {
  std::ifstream maps("/proc/self/smaps");
  std::string line, path;
  double kb = 0;
  std::vector<std::string> libraries;
  bool inLibrary = false;
  while (std::getline(maps, line)) {
    if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 16) {
      size_t slash = line.find('/');
      path = slash == std::string::npos ? "" : line.substr(slash);
      inLibrary = path.find(".so") != std::string::npos;
      if (inLibrary && std::find(libraries.begin(), libraries.end(), path) == libraries.end()) libraries.push_back(path);
    } else if (inLibrary && line.rfind("Rss:", 0) == 0) {
      kb += std::atof(line.c_str() + 4);
    }
  }
  return {kb / 1024, int(libraries.size())};
}

int RunScenario(const char* name, int demons, int boxes, int items) {
  Clock::time_point begin = kMainEntered;
  bool fromExec = false;
  if (const char* stamp = std::getenv(kExecStamp)) {
    begin = Clock::time_point(Clock::duration(std::strtoll(stamp, nullptr, 10)));
    fromExec = true;
  }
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
  auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  double startup = ms(Clock::now() - begin), beforeMain = ms(kMainEntered - begin);
  for (int i = 1; i < kWarmup; ++i) world->Frame(kFrame);
  Engine::FrameProfile& profile = world->Profile();
  profile.SetOn(true);
  std::vector<double> times;
  for (int i = 0; i < kMeasured; ++i) {
    auto t0 = Clock::now();
    world->Frame(kFrame);
    times.push_back(ms(Clock::now() - t0));
  }
  profile.SetOn(false);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("gravemoor %s %d %d %d %.3f %.3f %.3f %.1f %.1f %d\n", name, demons, boxes, items,
              Percentile(times, 0.5), Percentile(times, 0.9), Percentile(times, 0.99), double(usage.ru_maxrss) / 1024,
              startup, entries);
  std::printf("# %s breakdown ms/frame (mean):", name);
  for (int part = 0; part < Engine::FrameProfile::PartCount; ++part) {
    auto p = Engine::FrameProfile::Part(part);
    std::printf(" %s %.4f;", Engine::FrameProfile::Name(p), 1000 * profile.Seconds(p) / kMeasured);
  }
  std::printf("\n");
  auto [libraryMb, libraries] = SharedLibraryMemory();
  std::printf("# %s start-up %s: %.1f ms before main (loading %d shared libraries), %.1f ms after; "
              "shared libraries resident %.1f MB of %.1f MB peak\n",
              name, fromExec ? "from execve" : "from main", beforeMain, libraries, startup - beforeMain, libraryMb,
              double(usage.ru_maxrss) / 1024);
  return 0;
}

// Runs one scenario in a fresh process image, stamped with the moment of its execve.
int ExecScenario(const char* self, const char* name) {
  pid_t child = fork();
  if (child == 0) {
    std::string stamp = std::to_string(Clock::now().time_since_epoch().count());
    setenv(kExecStamp, stamp.c_str(), 1);
    execl("/proc/self/exe", self, name, static_cast<char*>(nullptr));
    std::fprintf(stderr, "workload: cannot run %s: %s\n", name, std::strerror(errno));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}

}  // namespace

// With a scenario name, runs it here (as the child of a run, or under a debugger or a
// profiler: start-up then counts from main); without, runs each in a process of its own.
int main(int argc, char** argv) {
  struct Scenario {
    const char* name;
    int demons, boxes, items;
  } scenarios[] = {{"S1", 3, 20, 40}, {"S2", 200, 200, 1000}, {"S2-4000", 200, 200, 4000}};
  for (const Scenario& s : scenarios)
    if (argc > 1 && std::string_view(argv[1]) == s.name) return RunScenario(s.name, s.demons, s.boxes, s.items);
  if (argc > 1) {
    std::fprintf(stderr, "usage: %s [S1|S2|S2-4000]\n", argv[0]);
    return 2;
  }
  std::puts("engine scenario N M K median_ms p90_ms p99_ms rss_mb startup_ms entries");
  std::fflush(stdout);
  int failures = 0;
  for (const Scenario& s : scenarios) failures += ExecScenario(argv[0], s.name);
  return failures;
}
