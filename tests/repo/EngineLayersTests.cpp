// The runtime's modules depend one way (docs/architecture.md, "The engine's layers"): a file
// under src/engine/<module>/ includes only its own module's headers and those of modules on
// lower layers, besides the engine's two shared headers (Modules.h, the list of every
// module's entry points, and SharedLibrary.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {

// Lowest first; modules on one layer know nothing of each other.
const std::map<std::string, int>& Layers() {
  static const std::map<std::string, int> layers = {
      {"content", 0}, {"web", 0},                          // JSON, the asset store, the project file; the page
      {"scene", 1},                                        // the world, its objects and frame loop
      {"level", 2}, {"input", 2}, {"prefs", 2},            // level loading; the input state; preferences
      {"window", 3}, {"physics", 3},                       // SDL's window and devices; Bullet
      {"navigation", 4}, {"animation", 4}, {"sound", 4},  // Recast; clips; OpenAL
      {"render", 5},                                       // GL
      {"ui", 6},                                           // canvases, drawn over the render
  };
  return layers;
}

// The fault of `module` including "engine/<name>", empty when it is allowed.
std::string Judge(const std::string& module, const std::string& name) {
  if (name == "Modules.h" || name == "SharedLibrary.h") return "";
  std::string target = name.substr(0, name.find('/'));
  auto from = Layers().find(module), to = Layers().find(target);
  if (to == Layers().end()) return "\"engine/" + name + "\" is in no module of the layer table";
  if (target == module || to->second < from->second) return "";
  return module + " (layer " + std::to_string(from->second) + ") may not include " + target + " (layer " +
         std::to_string(to->second) + ")";
}

TEST(EngineLayers, EachModuleIncludesOnlyItsOwnAndLowerLayers) {
  const fs::path engine = fs::weakly_canonical(fs::path(GRAVEMOOR_SOURCE) / "src" / "engine");
  const std::regex include(R"(^\s*#\s*include\s*"engine/([^"]+)\")");
  int files = 0;
  for (const auto& entry : fs::directory_iterator(engine)) {
    if (!entry.is_directory()) continue;
    const std::string module = entry.path().filename().string();
    ASSERT_TRUE(Layers().count(module)) << "src/engine/" << module << "/ has no layer: add it to the table";
    for (const auto& file : fs::recursive_directory_iterator(entry.path())) {
      std::string ext = file.path().extension().string();
      if (ext != ".h" && ext != ".cpp") continue;
      ++files;
      std::ifstream in(file.path());
      int lineNumber = 0;
      for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        std::smatch m;
        if (std::regex_search(line, m, include))
          EXPECT_EQ(Judge(module, m[1]), "") << fs::relative(file.path(), engine).string() << ":" << lineNumber;
      }
    }
  }
  EXPECT_GT(files, 100) << "the engine's sources were not found under " << engine;
}

// The judge itself, on includes that close a loop.
TEST(EngineLayers, AnUpwardOrSidewaysIncludeIsCaught) {
  struct Case {
    const char* module;
    const char* name;
    bool allowed;
  } cases[] = {
      {"scene", "content/Project.h", true},    {"level", "scene/World.h", true},
      {"ui", "render/RenderSystem.h", true},   {"sound", "Modules.h", true},
      {"scene", "level/LevelLoader.h", false}, {"scene", "input/InputState.h", false},
      {"level", "input/InputState.h", false},  {"input", "level/SceneData.h", false},
      {"content", "scene/World.h", false},     {"physics", "nowhere/X.h", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Judge(c.module, c.name).empty(), c.allowed) << c.module << " " << c.name;
}

}  // namespace
