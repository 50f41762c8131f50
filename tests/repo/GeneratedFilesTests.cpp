// What programs write: the content generators the build runs (levels, the demon) write the
// same files on every run, the files the build's content holds; the committed field tables
// of docs/levels.md are what `make docs` writes today.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "testkit/TestWorld.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a generator that exits with 0 but
// writes nothing shows up as a difference from a committed file with content.
std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Returns the raw status of std::system, which is 0 when the command succeeds. Its output is
// dropped, so a failure shows just the status.
int Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

// Every file under `root`, by its path relative to it, with its text.
std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files[fs::relative(entry.path(), root).string()] = Read(entry.path());
  }
  return files;
}

std::map<std::string, std::string> RunGenerator(const std::string& script, const fs::path& into) {
  const fs::path source(GRAVEMOOR_SOURCE);
  EXPECT_EQ(Shell(std::string(GRAVEMOOR_PYTHON) + " '" + (source / script).string() + "' '" + into.string() + "'"), 0)
      << script << " failed";
  return Tree(into);
}

TEST(GeneratedFiles, EachContentGeneratorWritesTheSameFilesAsTheBuildOnEveryRun) {
  for (const char* script : {"tools/levels/sandbox.py", "tools/levels/main_menu.py", "tools/demon/demon.py"}) {
    SCOPED_TRACE(script);
    TestKit::TempDir first, second;
    auto written = RunGenerator(script, first.path());
    ASSERT_FALSE(written.empty());
    EXPECT_TRUE(written == RunGenerator(script, second.path())) << "two runs wrote different files";
    for (const auto& [path, text] : written) {
      EXPECT_TRUE(text == Read(fs::path(GRAVEMOOR_CONTENT) / path))
          << path << " in the build's content folder is not what " << script << " writes";
    }
  }
}

// The program updates the file it is given, so it gets a copy that starts as the committed text;
// up-to-date tables leave that copy unchanged.
TEST(GeneratedFiles, TheFieldTablesOfTheLevelDocsMatchTheRegisteredKinds) {
  TestKit::TempDir dir;
  fs::path copy = dir.path() / "levels.md";
  const fs::path committed = fs::path(GRAVEMOOR_SOURCE) / "docs/levels.md";
  fs::copy_file(committed, copy);
  ASSERT_EQ(Shell(std::string(GRAVEMOOR_EXE) + " --field-tables '" + copy.string() + "'"), 0);
  EXPECT_TRUE(Read(copy) == Read(committed))
      << "the field tables of docs/levels.md are out of date: run `make docs` and commit docs/levels.md";
}

}  // namespace
