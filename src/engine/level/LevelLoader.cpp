#include "engine/level/LevelLoader.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <optional>

#include "engine/content/AssetStore.h"
#include "engine/content/JsonNode.h"
#include "engine/level/LevelChecker.h"
#include "engine/level/SceneBuilder.h"
#include "engine/level/SceneParser.h"
#include "engine/scene/World.h"

using namespace Platform;

// Shared by the game's handle, the background entry and the parsing thread. That thread writes
// only `progress`, hence the one atomic. A successful load goes 0, 0.8 (parsed), 0.9 (assets
// loaded), 1 (switched); a failed one sets `error` and `done` and leaves progress where it was.
struct Platform::LevelLoad::State {
  std::atomic<float> progress{0};
  bool done = false;
  bool allowActivation = true;
  std::string error;
};

namespace Engine {
namespace {

// A level file found by name, build index or path.
struct LevelFile {
  std::filesystem::path file;
  std::string label;  // how messages name it
  std::string name;   // the file's stem
  int index = -1;     // build index, -1 when the project does not list it
};

struct Parsed {
  std::shared_ptr<SceneData> data;
  std::string error;
};

// The web build has no threads: there the parse runs on the main thread, at the first frame
// that asks whether it is done.
#ifdef __EMSCRIPTEN__
constexpr std::launch kParseLaunch = std::launch::deferred;
#else
constexpr std::launch kParseLaunch = std::launch::async;
#endif

std::string LevelNames(const Project& project) {
  return project.levels.empty() ? "none" : JoinNames(project.levels, [](auto& level) { return level.name; });
}

// Runs a step that reads files, turning any complaint into `error`.
template <class F>
bool Attempt(F&& step, const std::string& label, std::string& error) {
  // LevelError comes first because it is also a std::exception; its message already names the
  // file, while other exceptions get the label put in front.
  try {
    step();
    return true;
  } catch (const LevelError& e) {
    error = e.what();
  } catch (const std::exception& e) {
    error = label + ": " + e.what();
  }
  return false;
}

}  // namespace

struct LevelLoader::Impl {
  struct Background {
    std::shared_ptr<LevelLoad::State> state;
    LevelFile level;
    // Valid until its result is taken; from then on `data` holds the level until activation is
    // allowed.
    std::future<Parsed> parsing;
    std::shared_ptr<SceneData> data;
  };

  World& world;
  std::optional<std::string> requested;
  bool reloadRequested = false;
  LevelFile current;  // the level running, as it was found
  std::vector<Background> background;
  std::vector<std::string> loadingTemplates;  // template assets being loaded, outermost first

  explicit Impl(World& w) : world(w) {}

  // `anywhere` lets a path name a file outside the content folder: the command line's own
  // --level may; a name the game asks for at run time may not.
  bool Find(const std::string& nameOrPath, LevelFile& out, std::string& error, bool anywhere) const {
    const Project& project = world.GetProject();
    if (int index = project.LevelIndex(nameOrPath); index >= 0) {
      const Project::Level& level = project.levels[size_t(index)];
      std::string why;
      std::filesystem::path file = world.Assets().Locate(level.path, why);
      if (file.empty()) {
        error = project.path + ": level \"" + level.name + "\": " + why;
        return false;
      }
      out = {file, level.path, level.name, index};
      return true;
    }
    std::filesystem::path given(nameOrPath);
    if (given.extension() != ".json") {
      error = "no level named \"" + nameOrPath + "\" in " + project.path + " (levels: " + LevelNames(project) + ")";
      return false;
    }
    std::string refused;
    std::filesystem::path inContent = world.Assets().Resolve(nameOrPath, refused);
    std::error_code ec;
    if (!inContent.empty() && std::filesystem::is_regular_file(inContent, ec)) {
      std::string label = inContent.lexically_relative(world.Assets().Root()).generic_string();
      out = {inContent, label, given.stem().string(), project.LevelIndex(label)};
    } else if (anywhere && std::filesystem::is_regular_file(given, ec)) {
      out = {given, nameOrPath, given.stem().string(), -1};
    } else if (std::filesystem::is_regular_file(given, ec)) {
      error = nameOrPath + ": a level the game opens must be in the project's list or the content folder " +
              world.Assets().Root().string() + " (only --level on the command line may name another file)";
      return false;
    } else {
      // Which content folder was searched is what tells a wrong --content or install apart.
      error = nameOrPath + ": no such level file in the content folder " + world.Assets().Root().string() +
              " nor from the working directory";
      // A path inside the folder that was refused leads out of it through a link: say so.
      bool inside = given.is_relative() && *given.lexically_normal().begin() != "..";
      if (inside && inContent.empty()) error += " (" + refused + ")";
      return false;
    }
    return true;
  }

  bool LoadFile(const LevelFile& level, std::string& error) {
    return Load([&](SceneParser& parser) { return parser.ParseFile(level.file, level.label); }, level, error);
  }

  // Parses with `parse`, loads the assets, then replaces the current level.
  template <class F>
  bool Load(F&& parse, const LevelFile& level, std::string& error) {
    std::shared_ptr<SceneData> data;
    bool ok = Attempt([&] {
      SceneParser parser(world.GetProject(), world.Assets());
      data = parse(parser);
      LoadAssets(*data, world.Assets());
    }, level.label, error);
    // Switch() runs only once parsing and assets have succeeded, so a failed load keeps the
    // current level. It stands outside Attempt(), so exceptions from building are not turned into
    // `error`.
    if (ok) Switch(*data, level);
    return ok;
  }

  void Switch(const SceneData& data, const LevelFile& level) {
    world.ClearLevel();
    world.SetActiveLevel(level.index, level.name);
    current = level;
    BuildScene(world, data, nullptr);
    WarnMissingRequired(world);
    // The game's rules (one player, save points that can work...) are said once, at the start.
    std::vector<std::string> faults;
    RunLevelChecks(level.label, data, LevelReading::Start, faults);
    for (const std::string& fault : faults) Log::Warning(fault);
    for (auto& system : world.Systems()) system->LevelBuilt(world);
  }

  // Returns true because a failed load is finished too, which lets Advance() return the result
  // directly and have the entry removed.
  static bool Fail(LevelLoad::State& state, const std::string& error) {
    state.error = error;
    state.done = true;
    Log::Error(error);
    return true;
  }

  // One step of a background load; true once it has switched or failed.
  bool Advance(Background& b) {
    if (b.parsing.valid()) {
      // A headless run replays frame for frame: its load ends in the frame that began it,
      // however busy the machine, where a window's frames go on while the parse runs.
      if (!world.Options().headless && b.parsing.wait_for(std::chrono::seconds(0)) == std::future_status::timeout)
        return false;
      Parsed parsed = b.parsing.get();
      if (!parsed.data) return Fail(*b.state, parsed.error);
      std::string error;
      if (!Attempt([&] { LoadAssets(*parsed.data, world.Assets()); }, b.level.label, error))
        return Fail(*b.state, error);
      b.data = std::move(parsed.data);
      b.state->progress = 0.9f;
    }
    if (!b.state->allowActivation) return false;
    Switch(*b.data, b.level);
    b.state->progress = 1;
    b.state->done = true;
    return true;
  }

  std::shared_ptr<Asset> LoadTemplate(const std::filesystem::path& file, std::string& error) {
    std::string path = file.lexically_relative(world.Assets().Root()).generic_string();
    // If A's fields name B and B's name A, loading A puts A and then B on the list; the second
    // request for A finds it there and fails instead of recursing without end.
    if (std::find(loadingTemplates.begin(), loadingTemplates.end(), path) != loadingTemplates.end()) {
      error = "the template refers to itself through its fields";
      return nullptr;
    }
    auto result = std::make_shared<Template>();
    loadingTemplates.push_back(path);
    bool ok = Attempt([&] {
      SceneParser parser(world.GetProject(), world.Assets());
      // A copy, so that LoadAssets() works on this template's own data rather than on the object
      // the parser returned.
      auto data = std::make_shared<SceneData>(*parser.ParseTemplate(path, path));
      LoadAssets(*data, world.Assets());
      result->data = std::move(data);
    }, path, error);
    // Reached after a failure as well, since Attempt() catches the step's exceptions; the list
    // must shrink in step with the nesting.
    loadingTemplates.pop_back();
    return ok ? result : nullptr;
  }
};

LevelLoader::LevelLoader(World& world) : impl_(std::make_unique<Impl>(world)) {
  // The store keeps a bare pointer to Impl, so it must not load templates once this loader is
  // gone.
  world.Assets().RegisterLoader(Template::AssetKind, [impl = impl_.get()](const std::filesystem::path& file, std::string& error) {
    return impl->LoadTemplate(file, error);
  });
}

// Impl's futures come from std::async, so destroying one waits for its parse to end; the world's
// asset store must still exist then, because the parse uses it by reference.
LevelLoader::~LevelLoader() = default;

bool LevelLoader::LoadProject(std::string& error) {
  World& world = impl_->world;
  // The project is assigned only after ReadProject() returns, so a faulty file leaves the previous
  // one in place.
  return Attempt([&] { world.GetProject() = ReadProject(world.Assets().Root() / "project.json", "project.json"); },
                 "project.json", error);
}

bool LevelLoader::LoadNow(const std::string& nameOrPath, std::string& error) {
  LevelFile level;
  return impl_->Find(nameOrPath, level, error, true) && impl_->LoadFile(level, error);
}

bool LevelLoader::LoadFromString(const std::string& json, const std::string& label, std::string& error) {
  // Text has no file or build index, so the label also serves as the level's name.
  LevelFile level{{}, label, label, -1};
  return impl_->Load([&](SceneParser& parser) { return parser.ParseText(json, label); }, level, error);
}

std::vector<std::string> LevelLoader::Check(const std::string& nameOrPath) {
  LevelFile level;
  std::string error;
  if (!impl_->Find(nameOrPath, level, error, true)) return {error};
  return LevelChecker(impl_->world.GetProject(), impl_->world.Assets()).Check(level.file, level.label);
}

// One slot: a second request before the end of the frame replaces the first.
void LevelLoader::RequestLoad(const std::string& nameOrPath) { impl_->requested = nameOrPath; }

void LevelLoader::RequestReload() { impl_->reloadRequested = true; }

std::shared_ptr<LevelLoad::State> LevelLoader::LoadAsync(const std::string& nameOrPath) {
  auto state = std::make_shared<LevelLoad::State>();
  Impl::Background b{state, {}, {}, {}};
  std::string error;
  if (!impl_->Find(nameOrPath, b.level, error, false)) {
    Impl::Fail(*state, error);
    return state;
  }
  // The parser reads only its own copy of the project and the store's paths: no scene.
  b.parsing = std::async(kParseLaunch, [project = impl_->world.GetProject(), &assets = impl_->world.Assets(),
                                              level = b.level, state] {
    Parsed parsed;
    Attempt([&] { parsed.data = SceneParser(project, assets).ParseFile(level.file, level.label); }, level.label,
            parsed.error);
    state->progress = 0.8f;
    return parsed;
  });
  impl_->background.push_back(std::move(b));
  return state;
}

void LevelLoader::EndFrame(World&, float) {
  std::string error;
  if (impl_->requested) {
    std::string nameOrPath = *std::exchange(impl_->requested, std::nullopt);
    LevelFile level;
    if (!impl_->Find(nameOrPath, level, error, false) || !impl_->LoadFile(level, error)) Log::Error(error);
  } else if (std::exchange(impl_->reloadRequested, false)) {
    // A level built from text has no file to read again.
    LevelFile level = impl_->current;
    if (level.file.empty()) Log::Error(level.label, ": built from text, it cannot be read again");
    else if (!impl_->LoadFile(level, error)) Log::Error(error);
  }
  auto& background = impl_->background;
  for (size_t i = 0; i < background.size();) {
    if (impl_->Advance(background[i])) background.erase(background.begin() + long(i));
    else ++i;
  }
}

}  // namespace Engine

// ---- the game's view ----------------------------------------------------------------------

namespace Platform {

float LevelLoad::Progress() const { return state_ ? state_->progress.load() : 0; }
bool LevelLoad::IsDone() const { return state_ && state_->done; }
void LevelLoad::SetAllowActivation(bool allow) {
  if (state_) state_->allowActivation = allow;
}
const std::string& LevelLoad::Error() const {
  static const std::string none;
  return state_ ? state_->error : none;
}

namespace Levels {

Engine::LevelLoader& Loader() { return *Engine::World::Current().Service<Engine::LevelLoader>(); }

void Load(std::string_view nameOrPath) { Loader().RequestLoad(std::string(nameOrPath)); }

void Load(int buildIndex) {
  const auto& levels = Engine::World::Current().GetProject().levels;
  // The sign is tested first, since a negative index cast to size_t would become huge.
  if (buildIndex < 0 || size_t(buildIndex) >= levels.size()) {
    Log::Error("Levels::Load: no level has build index ", buildIndex, " (the project lists ", levels.size(), ")");
    return;
  }
  Load(levels[size_t(buildIndex)].path);
}

LevelLoad LoadAsync(std::string_view nameOrPath) {
  return LevelLoad(Loader().LoadAsync(std::string(nameOrPath)));
}

int ActiveIndex() { return Engine::World::Current().ActiveLevelIndex(); }
std::string ActiveName() { return Engine::World::Current().ActiveLevelName(); }
void Reload() { Loader().RequestReload(); }
int Count() { return int(Engine::World::Current().GetProject().levels.size()); }
int LayerIndex(std::string_view name) { return Engine::World::Current().GetProject().LayerIndex(std::string(name)); }

const std::string& LayerName(int index) {
  static const std::string none;
  auto* world = Engine::World::CurrentOrNull();
  // Layers are numbered 0..31; other numbers, or a call while no world exists, give an empty name.
  if (!world || index < 0 || index >= 32) return none;
  return world->GetProject().layers[size_t(index)];
}

}  // namespace Levels

namespace Application {
void Quit() { Engine::World::Current().RequestQuit(); }
bool IsQuitting() { return Engine::World::Current().QuitRequested(); }
}  // namespace Application

}  // namespace Platform
