// The gravemoor executable: opens the game in a window, or runs any level headless for
// automation and tests (see docs/automation.md).
#include <chrono>
#include <cstdio>
#include <fstream>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "Browser.h"
#endif

#include "CommandLine.h"
#include "FieldTables.h"
#include "GameTypes.h"
#include "engine/Modules.h"
#include "engine/input/InputSystem.h"
#include "engine/level/LevelLoader.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Snapshot.h"
#include "engine/scene/World.h"

namespace {

// --content, else an installed copy beside the executable, else the build's own content.
std::filesystem::path ContentRoot(const App::CommandLine& cl, const char* argv0) {
  // An explicit path is returned as given, with no check that it exists.
  if (!cl.content.empty()) return cl.content;
  std::error_code ec;
  auto exe = std::filesystem::canonical("/proc/self/exe", ec);
  // Without a readable /proc/self/exe the path comes from argv[0], which is resolved against the
  // current directory.
  if (ec) exe = std::filesystem::absolute(argv0);
  // Two levels up from the executable is the install prefix: /usr/bin/gravemoor looks in
  // /usr/share/gravemoor/content.
  auto installed = exe.parent_path().parent_path() / "share" / "gravemoor" / "content";
  if (std::filesystem::is_directory(installed / "levels")) return installed;
  return GRAVEMOOR_CONTENT_DIR;
}

// Returns the failing exit status, so that a caller can report and leave in one statement.
int Fail(const std::string& message) {
  std::fprintf(stderr, "gravemoor: %s\n", message.c_str());
  return 1;
}

// Drives the world frame by frame and collects the snapshots asked for on the way. It keeps
// references to the command line and the world, so both must outlive it.
class Runner {
 public:
  Runner(const App::CommandLine& cl, Engine::World& world) : cl_(cl), world_(world) {}

  void Run() {
#ifdef __EMSCRIPTEN__
    // The browser calls a frame at each of its animation frames; this never returns, and
    // main's locals live on with the page.
    emscripten_set_main_loop_arg([](void* self) { static_cast<Runner*>(self)->WebFrame(); }, this, 0, true);
#else
    while (Step()) {
    }
#endif
  }

  // One frame; false once the run is over.
  bool Step() {
    // Tested before a frame, so a quit requested during one lets that frame finish. Frames count
    // from 1: with --frames 3, frames 1 to 3 run and the call that finds frame_ at 4 ends the run;
    // 0 runs none.
    if (world_.QuitRequested() || (cl_.frames && frame_ > *cl_.frames)) return false;
    auto now = Clock::now();
    // A stall counts as at most a tenth of a second, so the game slows down instead of taking one
    // huge step.
    float measured = std::min(0.1f, std::chrono::duration<float>(now - last_).count());
    last_ = now;
    world_.Frame(fixedDt_ > 0 ? fixedDt_ : measured);
    // frame_ still holds the number of the frame just run, so a dump at 1 shows the world after
    // its first frame.
    if (cl_.dumpAt.count(frame_)) snapshots_.push_back(snapshot_.Take(world_));
    ++frame_;
    return true;
  }

#ifdef __EMSCRIPTEN__
  void WebFrame() {
    // The page's Module.onExit says the game is over (a page cannot close itself).
    if (!Step()) return emscripten_force_exit(0);
    App::Browser::SaveChangedPreferences();
    // Step has already counted up, so 2 means that the first frame has just ended.
    if (frame_ == 2) App::Browser::ReportChoices(world_);
  }
#endif

  bool WriteDump(std::string& error) {
    if (cl_.dump.empty()) return true;
    // The dump ends with the final state. If the last frame run was also listed in dumpAt, its
    // snapshot is already there and is not taken twice.
    if (snapshots_.empty() || snapshots_.back()["frame"] != world_.Time().frameCount)
      snapshots_.push_back(snapshot_.Take(world_));
    std::ofstream out(cl_.dump);
    // Names from the file system need not be UTF-8; JSON must be.
    out << nlohmann::json{{"snapshots", snapshots_}}.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    if (!out) error = "cannot write the dump to " + cl_.dump.string();
    return bool(out);
  }

 private:
  using Clock = std::chrono::steady_clock;
  const App::CommandLine& cl_;
  Engine::World& world_;
  // Headless runs default to a fixed 1/60 s, which keeps them independent of the machine's speed.
  // Zero means measured time, also when --dt gives it. The initialiser reads cl_, which must
  // therefore stay declared above it.
  float fixedDt_ = cl_.dt.value_or(cl_.headless ? 1.0f / 60 : 0.0f);
  Clock::time_point last_ = Clock::now();
  long frame_ = 1;
  Engine::Snapshot snapshot_;
  std::vector<nlohmann::json> snapshots_;
};

// --check: the systems exist (they know the asset kinds) but the level is only read, never
// built, and no frame runs.
int Check(Engine::WorldOptions options, const std::string& level) {
  std::string error;
  options.headless = true;
  auto world = Engine::StartWorld(options, error);
  if (!world) return Fail(error);
  std::vector<std::string> faults = world->Service<Engine::LevelLoader>()->Check(level);
  for (const std::string& fault : faults) std::fprintf(stdout, "%s\n", fault.c_str());
  if (faults.empty()) std::fprintf(stdout, "%s: no faults\n", level.c_str());
  // Faults go to stdout and set the exit status to 1, so a script can use either.
  return faults.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  std::vector<std::string> args(argv + 1, argv + argc);
#ifdef __EMSCRIPTEN__
  // Has to come before parsing, since it works by adding switches to args.
  App::Browser::ChooseForDevice(args);
#endif
  auto cl = App::ParseCommandLine(args, error);
  if (!cl) return Fail(error);
  if (cl->help) {
    std::fputs(App::kUsage, stdout);
    return 0;
  }

  if (!cl->prefs.empty()) Engine::UsePreferencesFile(cl->prefs);
  std::optional<Engine::InputScript> script;
  // Loaded before the world starts, so a bad script ends the run early.
  if (!cl->input.empty() && !(script = Engine::InputScript::Load(cl->input, error))) return Fail(error);

  // The game's kinds go in before StartWorld checks the registry for faults and before the field
  // tables list it.
  RegisterGameTypes();
  Engine::WorldOptions options;
  options.contentRoot = ContentRoot(*cl, argv[0]);
  options.headless = cl->headless;
  options.seed = cl->seed;
  if (!cl->check.empty()) return Check(options, cl->check);
  if (!cl->fieldTables.empty()) {
    // No world is started on this path, so the engine's kinds must be registered here; StartWorld
    // does it otherwise.
    Engine::RegisterAllTypes();
    if (!Engine::RegistrationSound(error) || !App::WriteFieldTables(cl->fieldTables, error)) return Fail(error);
    return 0;
  }
  auto world = Engine::StartWorld(options, error);
  if (!world) return Fail(error);
  // Checked once every kind is registered, so that a misspelt kind or field stops the run.
  for (const auto& o : cl->overrides) {
    const Platform::TypeInfo* kind = Platform::TypeRegistry::Global().Find(o.kind);
    if (!kind) return Fail("--set: no component kind \"" + o.kind + "\"");
    if (!kind->FindField(o.field)) return Fail("--set: " + o.kind + " has no field \"" + o.field + "\"");
  }
  // Set before the first level is loaded, since the overrides are laid over levels.
  world->GetProject().fieldOverrides = cl->overrides;
#ifdef __EMSCRIPTEN__
  App::Browser::Attach(*world);
#endif
  if (cl->screen) world->Service<Engine::InputState>()->SetScreenSize(cl->screen->first, cl->screen->second);

  const auto& levels = world->GetProject().levels;
  std::string level = !cl->level.empty() ? cl->level : levels.empty() ? "" : levels.front().name;
  if (level.empty()) return Fail(world->GetProject().path + ": the project lists no levels");
  if (!world->Service<Engine::LevelLoader>()->LoadNow(level, error)) return Fail(error);
  auto& input = *world->Service<Engine::InputSystem>();
  if (script) input.Play(std::move(*script));
  if (!cl->record.empty()) input.Record(cl->record);

  if (!cl->screenshot.empty())
    Engine::ScheduleScreenshot(*world, cl->screenshot, cl->screenshotAt.value_or(cl->frames.value_or(0)));
  // Built after the level has loaded: its clock starts at construction, so loading time does not
  // count towards the first frame.
  Runner runner(*cl, *world);
  runner.Run();
  // The first of these steps to fail decides the message and skips the rest.
  if (!input.StopRecording(error)) return Fail(error);
  if (!runner.WriteDump(error)) return Fail(error);
  if (!cl->screenshot.empty() && !(error = Engine::ScreenshotOutcome(*world)).empty()) return Fail(error);
  return 0;
}
