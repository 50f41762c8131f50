// The peer workload: a 60 x 60 m floor of nine rooms, a player circling on its capsule,
// demons patrolling and chasing on the navigation mesh, piles of loose boxes kept awake,
// and trigger items counting the player's sphere. Headless, 1/60 s frames, 50 Hz physics.
//
// Prints one line per scenario:
//   engine scenario N M K median_ms p90_ms p99_ms rss_mb startup_ms entries
// then '#' lines: the mean time per frame of each part of the runtime, the shared
// libraries' share of start-up and memory, and the start-up with the navigation mesh
// cached. Each scenario runs in processes of its own, started with execve, so that its peak
// memory and its start-up (from the execve to the end of the first frame, dynamic loading
// included) are its own. The line's start-up bakes the navigation mesh, as the bare-libraries
// run does; bench/workload/compare.sh runs both side by side.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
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
constexpr int kSeed = 12345;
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
  Random::Seed(kSeed);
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

struct Scenario {
  const char* name;
  int demons, boxes, items;
};
constexpr Scenario kScenarios[] = {{"S1", 3, 20, 40}, {"S2", 200, 200, 1000}, {"S2-4000", 200, 200, 4000}};

// The level file the parent wrote, as a game reads its level from disk; generated here when
// run on its own.
std::string LevelText(const Scenario& s, const char* file) {
  if (!file) return Level(s.demons, s.boxes, s.items);
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::unique_ptr<Engine::World> StartScenario(const Scenario& s, const char* levelFile) {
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
  options.seed = kSeed;
  std::string error;
  auto world = Engine::StartWorld(options, error);
  std::string level = LevelText(s, levelFile);
  // The same random numbers for the demons whether the level was generated here or not.
  Random::Seed(kSeed);
  if (!world || !world->Service<Engine::LevelLoader>()->LoadFromString(level, s.name, error)) {
    std::fprintf(stderr, "workload %s: %s\n", s.name, error.c_str());
    return nullptr;
  }
  return world;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The frames after the first, timed, with the profile of each part of the runtime.
std::vector<double> TimedFrames(Engine::World& world) {
  for (int i = 1; i < kWarmup; ++i) world.Frame(kFrame);
  world.Profile().SetOn(true);
  std::vector<double> times;
  for (int i = 0; i < kMeasured; ++i) {
    auto t0 = Clock::now();
    world.Frame(kFrame);
    times.push_back(Ms(Clock::now() - t0));
  }
  world.Profile().SetOn(false);
  return times;
}

void PrintBreakdown(const Scenario& s, Engine::FrameProfile& profile) {
  std::printf("# %s breakdown ms/frame (mean):", s.name);
  for (int part = 0; part < Engine::FrameProfile::PartCount; ++part) {
    auto p = Engine::FrameProfile::Part(part);
    std::printf(" %s %.4f;", Engine::FrameProfile::Name(p), 1000 * profile.Seconds(p) / kMeasured);
  }
  std::printf("\n");
}

// Runs one scenario in this process: start-up counts from the execve stamp when there is
// one, else from main. With `firstFrameOnly` it stops after the first frame and prints the
// start-up alone (the run with the navigation mesh already in the cache).
int RunScenario(const Scenario& s, const char* levelFile, bool firstFrameOnly) {
  const char* stamp = std::getenv(kExecStamp);
  Clock::time_point begin = stamp ? Clock::time_point(Clock::duration(std::strtoll(stamp, nullptr, 10))) : kMainEntered;
  auto world = StartScenario(s, levelFile);
  if (!world) return 1;
  world->Frame(kFrame);
  double startup = Ms(Clock::now() - begin), beforeMain = Ms(kMainEntered - begin);
  auto [libraryMb, libraries] = SharedLibraryMemory();
  if (firstFrameOnly) {
    std::printf("# %s start-up with the navigation mesh cached: %.1f ms (%.1f before main, loading %d shared libraries)\n",
                s.name, startup, beforeMain, libraries);
    return 0;
  }
  std::vector<double> times = TimedFrames(*world);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  double peakMb = double(usage.ru_maxrss) / 1024;
  std::printf("gravemoor %s %d %d %d %.3f %.3f %.3f %.1f %.1f %d\n", s.name, s.demons, s.boxes, s.items,
              Percentile(times, 0.5), Percentile(times, 0.9), Percentile(times, 0.99), peakMb, startup, entries);
  PrintBreakdown(s, world->Profile());
  std::printf("# %s start-up %s, navigation mesh baked: %.1f ms before main (loading %d shared libraries), %.1f ms "
              "after; shared libraries resident %.1f MB of %.1f MB peak\n",
              s.name, stamp ? "from execve" : "from main", beforeMain, libraries, startup - beforeMain, libraryMb, peakMb);
  return 0;
}

// Runs `self --run ARGS...` as a fresh process image, stamped with the moment of its
// execve; extra environment as "NAME=value".
int Exec(const char* self, const std::vector<std::string>& args, const std::string& environment) {
  std::fflush(stdout);
  pid_t child = fork();
  if (child == 0) {
    putenv(const_cast<char*>(environment.c_str()));
    std::string now = std::to_string(Clock::now().time_since_epoch().count());
    setenv(kExecStamp, now.c_str(), 1);
    std::vector<char*> argv{const_cast<char*>(self), const_cast<char*>("--run")};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv("/proc/self/exe", argv.data());
    std::fprintf(stderr, "workload: cannot run itself: %s\n", std::strerror(errno));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}

// A cold start (an empty navigation cache, so the mesh is baked, as the bare run always
// does) with the whole measured run, then a warm start that stops at the first frame.
int ExecScenario(const char* self, const Scenario& s) {
  char folder[] = "/tmp/gravemoor-workload-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  std::string cache = std::string("XDG_CACHE_HOME=") + folder, level = std::string(folder) + "/level.json";
  std::ofstream(level) << Level(s.demons, s.boxes, s.items);
  int failures = Exec(self, {s.name, "--level", level}, cache) +
                 Exec(self, {s.name, "--level", level, "--first-frame"}, cache);
  std::filesystem::remove_all(folder);
  return failures;
}

const Scenario* Find(std::string_view name) {
  for (const Scenario& s : kScenarios)
    if (name == s.name) return &s;
  return nullptr;
}

}  // namespace

// `bench_workload [SCENARIO...]` runs the named scenarios (all without names), each in
// processes of its own. `bench_workload --run SCENARIO [--level FILE] [--first-frame]` runs
// one here (under a debugger or a profiler: start-up then counts from main).
int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (!args.empty() && args.front() == "--run") {
    const Scenario* s = args.size() > 1 ? Find(args[1]) : nullptr;
    const char* levelFile = nullptr;
    bool firstFrameOnly = false, understood = s != nullptr;
    for (size_t i = 2; i < args.size() && understood; ++i) {
      if (args[i] == "--first-frame") firstFrameOnly = true;
      else if (args[i] == "--level" && i + 1 < args.size()) levelFile = argv[1 + ++i];
      else understood = false;
    }
    if (understood) return RunScenario(*s, levelFile, firstFrameOnly);
  }
  std::vector<const Scenario*> chosen;
  for (std::string_view name : args) chosen.push_back(Find(name));
  if (std::count(chosen.begin(), chosen.end(), nullptr) > 0) {
    std::fprintf(stderr, "usage: %s [S1|S2|S2-4000]...   or   %s --run S1|S2|S2-4000 [--level FILE] [--first-frame]\n",
                 argv[0], argv[0]);
    return 2;
  }
  if (chosen.empty())
    for (const Scenario& s : kScenarios) chosen.push_back(&s);
  std::puts("engine scenario N M K median_ms p90_ms p99_ms rss_mb startup_ms entries");
  int failures = 0;
  for (const Scenario* s : chosen) failures += ExecScenario(argv[0], *s);
  return failures;
}
