/*
 * Keeps one headless world per process over a private copy of the content and gives each input a
 * file of its own in that copy. LoadAndRun ties the parts together: the level text goes through
 * WriteInput, is loaded by the content path that returns, and is stepped three frames only when
 * the load succeeds. The level is cleared and unused assets released either way. Root and World
 * build their statics on first call.
 */
#include "FuzzKit.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "GameTypes.h"
#include "engine/Modules.h"
#include "engine/content/AssetStore.h"
#include "engine/level/LevelLoader.h"
#include "engine/scene/LogSink.h"
#include "engine/scene/World.h"

namespace fs = std::filesystem;

namespace FuzzKit {

namespace {

// A copy of the game's content, removed when the process ends.
struct Folder {
  fs::path root;
  Folder() {
    fs::path dir = fs::temp_directory_path() / ("gravemoor-fuzz-" + std::to_string(::getpid()));
    // A process that was killed ran no destructor, so a folder under a reused process id may still
    // exist, and the copy below would fail on its files.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(GRAVEMOOR_CONTENT, dir / "content", fs::copy_options::recursive);
    root = dir / "content";
  }
  ~Folder() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, since an exception leaving a
    // destructor would end the process.
    fs::remove_all(root.parent_path(), ec);
  }
};

const fs::path& Root() {
  static Folder folder;
  return folder.root;
}

}  // namespace

Engine::World& World() {
  // The initializer calls Root, so the folder is complete before the world and, as statics die in
  // reverse order, outlives it.
  static std::unique_ptr<Engine::World> world = [] {
    Engine::LogSink::SetEcho(false);
    RegisterGameTypes();
    Engine::WorldOptions options;
    options.contentRoot = Root();
    options.headless = true;
    std::string error;
    auto w = Engine::StartWorld(options, error);
    if (!w) {
      std::fprintf(stderr, "fuzz: cannot start the world: %s\n", error.c_str());
      std::abort();
    }
    return w;
  }();
  return *world;
}

std::string FileOf(const std::string& contentPath) { return (Root() / contentPath).string(); }

std::string WriteInput(std::string_view folder, std::string_view extension, const uint8_t* data, size_t size) {
  static int count = 0;
  static std::map<std::string, std::string, std::less<>> previous;  // by folder
  std::string& last = previous[std::string(folder)];
  // Only the same folder's last file goes: a template in prefabs stays while the level that places
  // it is written to levels.
  if (!last.empty()) fs::remove(Root() / last);
  // One counter serves all folders, so names never repeat: prefabs/fuzz-1.json may be followed by
  // levels/fuzz-2.json.
  last = std::string(folder) + "/fuzz-" + std::to_string(++count) + "." + std::string(extension);
  fs::create_directories(Root() / folder);
  std::ofstream(Root() / last, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  return last;
}

std::string LevelNaming(std::string_view kind, std::string_view field, const std::string& path, bool list) {
  // For a path a.png this gives "a.png", or ["a.png"] when list is set.
  nlohmann::json value = list ? nlohmann::json::array({path}) : nlohmann::json(path);
  nlohmann::json component = {{"kind", kind}, {"fields", {{field, value}}}};
  return nlohmann::json{{"objects", {{{"name", "Fuzzed"}, {"components", {component}}}}}}.dump();
}

void LoadAndRun(const std::string& levelJson) {
  Engine::World& world = World();
  auto bytes = reinterpret_cast<const uint8_t*>(levelJson.data());
  std::string path = WriteInput("levels", "json", bytes, levelJson.size());
  std::string error;
  if (world.Service<Engine::LevelLoader>()->LoadNow(path, error))
    for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60);
  // Every input names new files, so the assets of earlier inputs would pile up in the store
  // (a run of large pictures outgrew the fuzzer's memory limit).
  world.ClearLevel();
  world.Assets().ReleaseUnused();
}

}  // namespace FuzzKit
