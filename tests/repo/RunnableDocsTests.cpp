// The commands the README and the docs show, run as a reader would run them, so the docs
// cannot drift from the game. A block is run when the line before it is a marker the reader
// does not see:
//   <!-- runnable -->          the ```sh block below is run with `sh -e`; it must exit with 0
//   <!-- runnable: FILE -->    the block below is written to FILE before any command runs
// Each document's commands run in order in one fresh folder, where `build` is the build being
// tested and the preferences go to the folder's own config.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testkit/TestWorld.h"

namespace fs = std::filesystem;

namespace {

struct Block {
  int line = 0;         // of the opening fence, 1-based
  std::string file;     // empty: a command block to run
  std::string text;
};

struct Document {
  std::vector<Block> blocks;
  std::vector<std::string> faults;  // markers that do not mark a block
};

const std::string kMarker = "<!-- runnable";

std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The file a marker names ("" for a command), or false when the line is not a well-formed marker.
bool MarkedFile(const std::string& line, std::string& file) {
  const std::string end = " -->";
  if (line.size() < kMarker.size() + end.size() || line.rfind(end) != line.size() - end.size()) return false;
  std::string inner = line.substr(kMarker.size(), line.size() - kMarker.size() - end.size());
  if (inner.empty()) return file.clear(), true;
  if (inner.rfind(": ", 0) != 0 || inner.size() < 3) return false;
  file = inner.substr(2);
  return file.find_first_of("/ ") == std::string::npos;
}

Document Read(const fs::path& path) {
  const std::vector<std::string> lines = Lines(path);
  Document doc;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(kMarker, 0) != 0) continue;
    const std::string where = ":" + std::to_string(i + 1) + ": ";
    Block block;
    if (!MarkedFile(lines[i], block.file)) {
      doc.faults.push_back(where + "write the marker as <!-- runnable --> or <!-- runnable: FILE -->");
      continue;
    }
    if (i + 1 >= lines.size() || lines[i + 1].rfind("```", 0) != 0 ||
        (block.file.empty() && lines[i + 1] != "```sh")) {
      doc.faults.push_back(where + (block.file.empty() ? "a ```sh block must follow the marker"
                                                       : "a fenced block must follow the marker"));
      continue;
    }
    block.line = int(i + 2);
    size_t j = i + 2;
    for (; j < lines.size() && lines[j].rfind("```", 0) != 0; ++j) block.text += lines[j] + "\n";
    if (j == lines.size()) doc.faults.push_back(where + "the block is never closed");
    doc.blocks.push_back(block);
    i = j;
  }
  return doc;
}

std::string Contents(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs one command block in `folder`; the exit code, and its output in `output`.
int RunBlock(const fs::path& folder, const Block& block, std::string& output) {
  const fs::path script = folder / ("block-" + std::to_string(block.line) + ".sh");
  const fs::path log = folder / ("block-" + std::to_string(block.line) + ".log");
  std::ofstream(script) << block.text;
  // Mesa's software driver leaks a little at exit (see testkit/MesaLeaks.h): a sanitized
  // build's programs are checked for every fault but that one.
  const std::string command = "cd '" + folder.string() + "' && XDG_CONFIG_HOME='" + (folder / "config").string() +
                              "' ASAN_OPTIONS=detect_leaks=0 sh -e '" + script.string() + "' > '" + log.string() +
                              "' 2>&1";
  const int status = std::system(command.c_str());
  output = Contents(log);
  return status;
}

std::vector<std::string> Documents() {
  const fs::path source = GRAVEMOOR_SOURCE;
  std::vector<std::string> names = {"README.md"};
  for (const auto& entry : fs::directory_iterator(source / "docs"))
    if (entry.path().extension() == ".md") names.push_back("docs/" + entry.path().filename().string());
  std::sort(names.begin() + 1, names.end());
  return names;
}

class RunnableBlocks : public ::testing::TestWithParam<std::string> {};

TEST_P(RunnableBlocks, EveryMarkedBlockRunsAsShown) {
  const std::string name = GetParam();
  const Document doc = Read(fs::path(GRAVEMOOR_SOURCE) / name);
  for (const std::string& fault : doc.faults) ADD_FAILURE() << name << fault;
  TestKit::TempDir folder;
  fs::create_symlink(fs::path(GRAVEMOOR_EXE).parent_path(), folder.path() / "build");
  for (const Block& block : doc.blocks)
    if (!block.file.empty()) std::ofstream(folder.path() / block.file) << block.text;
  for (const Block& block : doc.blocks) {
    if (!block.file.empty()) continue;
    std::string output;
    EXPECT_EQ(RunBlock(folder.path(), block, output), 0)
        << name << ":" << block.line << ": this block fails when run:\n" << block.text << "--- its output:\n" << output;
  }
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Docs, RunnableBlocks, ::testing::ValuesIn(Documents()), TestName);

// The marker reader itself: a marker that marks nothing would silently stop checking a block.
TEST(RunnableMarkers, AMarkerThatMarksNoBlockIsAFault) {
  TestKit::TempDir folder;
  const fs::path doc = folder.path() / "doc.md";
  std::ofstream(doc) << "<!-- runnable -->\n```\nbuild/gravemoor\n```\n"
                        "<!-- runnable: a/b.json -->\n```json\n{}\n```\n"
                        "<!-- runnable -->\ntext\n"
                        "<!-- runnable: walk.json -->\n```json\n{}\n```\n"
                        "<!-- runnable -->\n```sh\necho one\necho two\n```\n";
  const Document read = Read(doc);
  ASSERT_EQ(read.faults.size(), 3u);
  EXPECT_EQ(read.faults[0], ":1: a ```sh block must follow the marker");
  EXPECT_EQ(read.faults[1], ":5: write the marker as <!-- runnable --> or <!-- runnable: FILE -->");
  EXPECT_EQ(read.faults[2], ":9: a ```sh block must follow the marker");
  ASSERT_EQ(read.blocks.size(), 2u);
  EXPECT_EQ(read.blocks[0].file, "walk.json");
  EXPECT_EQ(read.blocks[0].text, "{}\n");
  EXPECT_EQ(read.blocks[1].file, "");
  EXPECT_EQ(read.blocks[1].line, 16);
  EXPECT_EQ(read.blocks[1].text, "echo one\necho two\n");
}

}  // namespace
