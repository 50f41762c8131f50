// The game is written against the platform headers only: every #include under src/game/
// names a platform header, one of the game's own files, or the standard library.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// Scans the game's sources line by line, takes the name out of each #include and hands it to
// Judge, which answers with the fault as text or an empty string. Angled names are checked against
// this fixed list, quoted ones against the files on disk. A second test gives Judge known good and
// bad names, so a judge that accepts too much is noticed even while the sources are in order.
const std::set<std::string>& StandardHeaders() {
  // Names must match exactly, so C spellings such as stdint.h are refused while cstdint passes.
  static const std::set<std::string> names = {
      "algorithm", "any", "array", "atomic", "barrier", "bit", "bitset", "cassert", "cctype", "cerrno", "cfloat",
      "charconv", "chrono", "cinttypes", "climits", "clocale", "cmath", "compare", "complex", "concepts",
      "condition_variable", "coroutine", "csetjmp", "csignal", "cstdarg", "cstddef", "cstdint", "cstdio", "cstdlib",
      "cstring", "ctime", "cuchar", "cwchar", "cwctype", "deque", "exception", "execution", "expected", "filesystem",
      "format", "forward_list", "fstream", "functional", "future", "initializer_list", "iomanip", "ios", "iosfwd",
      "iostream", "istream", "iterator", "latch", "limits", "list", "locale", "map", "memory", "memory_resource",
      "mutex", "new", "numbers", "numeric", "optional", "ostream", "queue", "random", "ranges", "ratio", "regex",
      "scoped_allocator", "semaphore", "set", "shared_mutex", "source_location", "span", "sstream", "stack",
      "stdexcept", "stop_token", "streambuf", "string", "string_view", "syncstream", "system_error", "thread",
      "tuple", "type_traits", "typeindex", "typeinfo", "unordered_map", "unordered_set", "utility", "valarray",
      "variant", "vector", "version"};
  return names;
}

// The faults of one #include of `file`, empty when it is allowed.
std::string Judge(const fs::path& file, const std::string& name, bool angled, const fs::path& game,
                  const fs::path& platform) {
  if (angled) return StandardHeaders().count(name) ? "" : "<" + name + "> is not a standard library header";
  // rfind from position 0 tests the prefix only, and 9 is the length of "platform/".
  if (name.rfind("platform/", 0) == 0)
    return fs::exists(platform / name.substr(9)) ? "" : "\"" + name + "\" is not a platform header";
  // The game's own: relative to the file, or to src/game (its include root); never leaving it.
  for (const fs::path& base : {file.parent_path(), game}) {
    // Resolving ".." first lets the mismatch compare whole path components: the target is inside
    // when all of game's components lead it, which needs `game` to be canonical too. From
    // game/core, "../../engine/scene/World.h" becomes src/engine/scene/World.h, which exists but
    // parts from `game` at "engine". The first base where the file exists decides.
    fs::path target = fs::weakly_canonical(base / name);
    auto [end, _] = std::mismatch(game.begin(), game.end(), target.begin(), target.end());
    if (fs::exists(target)) return end == game.end() ? "" : "\"" + name + "\" lies outside src/game";
  }
  return "\"" + name + "\" is neither a platform header nor one of the game's";
}

TEST(GameBoundary, GameFilesIncludeOnlyPlatformTheirOwnAndStandardHeaders) {
  const fs::path src = fs::weakly_canonical(fs::path(GRAVEMOOR_SOURCE) / "src");
  const fs::path game = src / "game", platform = src / "platform";
  // Group 1 is the opening delimiter, group 2 the name. The anchor skips includes commented out
  // with slashes.
  const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(game)) {
    if (!entry.is_regular_file()) continue;
    std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    ++files;
    std::ifstream in(entry.path());
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
      ++lineNumber;
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      std::string fault = Judge(entry.path(), m[2], m[1] == "<", game, platform);
      // EXPECT lets the scan go on, so one run lists the faults of all files.
      EXPECT_EQ(fault, "") << fs::relative(entry.path(), src).string() << ":" << lineNumber << ": " << line;
    }
  }
  // Without this floor, a folder with no sources would pass, having no faults to show.
  EXPECT_GT(files, 10) << "the game's sources were not found under " << game;
}

// The judge itself, on the includes a game file must not have.
TEST(GameBoundary, EngineAndLibraryHeadersAreCaught) {
  const fs::path src = fs::weakly_canonical(fs::path(GRAVEMOOR_SOURCE) / "src");
  // Any.cpp need not exist: Judge uses only its folder, as the first base for quoted names.
  const fs::path game = src / "game", platform = src / "platform", file = game / "core" / "Any.cpp";
  struct Case {
    const char* name;
    bool angled;
    bool allowed;
  } cases[] = {
      {"platform/Scene.h", false, true},  {"core/AudioManager.h", false, true}, {"AudioManager.h", false, true},
      {"vector", true, true},             {"engine/scene/World.h", false, false},  {"../../engine/scene/World.h", false, false},
      {"AL/al.h", true, false},           {"nlohmann/json.hpp", true, false},       {"epoxy/gl.h", true, false},
      {"platform/Nothing.h", false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Judge(file, c.name, c.angled, game, platform).empty(), c.allowed) << c.name;
}

}  // namespace
