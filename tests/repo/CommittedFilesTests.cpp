// No binary file is committed outside docs/ (the README's screenshots): content and test
// fixtures are text, or are made by generators committed as source that the build runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

// Binary in the sense git's diff uses: a zero byte among the first 8000.
bool LooksBinary(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  char head[8000];
  in.read(head, sizeof head);
  return std::string(head, size_t(in.gcount())).find('\0') != std::string::npos;
}

TEST(CommittedFiles, OnlyTheDocsScreenshotsAreBinary) {
  const fs::path source(GRAVEMOOR_SOURCE);
  std::unique_ptr<FILE, int (*)(FILE*)> list(
      popen(("git -C '" + source.string() + "' ls-files -z 2>/dev/null").c_str(), "r"), pclose);
  ASSERT_TRUE(list);
  std::string names;
  for (int c; (c = std::fgetc(list.get())) != EOF;) names += char(c);
  if (names.empty()) GTEST_SKIP() << source << " is not a git checkout";
  int files = 0;
  for (size_t start = 0, end; (end = names.find('\0', start)) != std::string::npos; start = end + 1) {
    std::string name = names.substr(start, end - start);
    ++files;
    bool screenshot = name.starts_with("docs/") && name.ends_with(".png");
    if (!screenshot && fs::is_regular_file(source / name)) {
      EXPECT_FALSE(LooksBinary(source / name)) << name << " is a binary file: commit its generator instead";
    }
  }
  EXPECT_GT(files, 100);
}

}  // namespace
