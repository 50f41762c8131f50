// Committed files that a program writes must be what that program writes today: the sandbox
// level (tools/levels/sandbox.py) and the field tables of docs/levels.md (`make docs`).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// The script takes its output path as an argument, so the checkout stays untouched. Comparing
// inside EXPECT_TRUE keeps a mismatch from printing both whole levels.
TEST(GeneratedFiles, TheSandboxGeneratorStillWritesTheCommittedLevel) {
  TestKit::TempDir dir;
  fs::path written = dir.path() / "sandbox.json";
  const fs::path source(GRAVEMOOR_SOURCE);
  ASSERT_EQ(Shell(std::string(GRAVEMOOR_PYTHON) + " '" + (source / "tools/levels/sandbox.py").string() + "' '" +
                written.string() + "'"),
            0);
  EXPECT_TRUE(Read(written) == Read(source / "content/levels/sandbox.json"))
      << "content/levels/sandbox.json differs from what tools/levels/sandbox.py writes: run it and commit both";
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
