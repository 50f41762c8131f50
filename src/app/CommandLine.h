// The executable's switches; see docs/automation.md.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/content/Project.h"

namespace App {

struct CommandLine {
  std::filesystem::path content;  // empty: the content the game was built or installed with
  std::string level;              // empty: the project's first level
  bool headless = false;
  std::optional<long> frames;     // run this many frames, then exit
  std::optional<float> dt;        // fixed frame time in seconds
  uint64_t seed = 0;
  std::filesystem::path prefs;
  std::filesystem::path input;
  std::filesystem::path record;
  std::filesystem::path dump;
  std::set<long> dumpAt;
  std::filesystem::path screenshot;
  std::optional<long> screenshotAt;
  // Component fields laid over every level: --set KIND.FIELD=VALUE, and --controls.
  std::vector<Engine::FieldOverride> overrides;
  // The screen (or the window) in pixels; the default is 1280 x 720.
  std::optional<std::pair<int, int>> screen;
  std::string check;              // a level to check instead of running anything
  std::filesystem::path fieldTables;  // a document whose field tables to rewrite
  bool help = false;
};

// Reads argv; on a bad switch returns nullopt with a one-line message in `error`.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
extern const char* const kUsage;

}  // namespace App
