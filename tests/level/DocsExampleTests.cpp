// The worked example of docs/levels.md loads as written, so the documentation cannot drift
// away from the loader.
#include <regex>

#include "LevelKinds.h"

namespace LevelTests {
namespace {

// Every "File `path`:" block of the document, by path.
std::map<std::string, std::string> ExampleFiles() {
  // A document that cannot be opened yields empty text and so an empty map, which the first
  // assertion of the test catches.
  std::ifstream in(std::filesystem::path(GRAVEMOOR_DOCS) / "levels.md");
  std::stringstream text;
  text << in.rdbuf();
  std::string doc = text.str();
  std::map<std::string, std::string> files;
  // The body is matched with [\s\S] because a dot does not match line breaks, and lazily so that
  // it ends at the first closing fence instead of running into later blocks.
  std::regex block("File `([^`]+)`:\\s*```json\\n([\\s\\S]*?)```");
  for (auto it = std::sregex_iterator(doc.begin(), doc.end(), block); it != std::sregex_iterator(); ++it)
    files[(*it)[1]] = (*it)[2];
  return files;
}

TEST(DocsExample, TheWorkedExampleLoadsAsWritten) {
  auto files = ExampleFiles();
  ASSERT_TRUE(files.count("levels/Cellar.json") && files.count("prefabs/Radio.json"));
  TestKit::TempDir content;
  // The example is written into a copy of the content, so the real folder stays untouched while
  // the example can still use its assets.
  std::filesystem::copy(GRAVEMOOR_CONTENT, content.path(), std::filesystem::copy_options::recursive);
  for (auto& [path, json] : files) {
    std::filesystem::create_directories((content.path() / path).parent_path());
    // The unnamed stream closes at the end of the statement, so each file is complete before the
    // world reads it.
    std::ofstream(content.path() / path) << json;
  }
  TestKit::TestWorld tw(content.path());
  ASSERT_TRUE(tw.LoadFile("levels/Cellar.json")) << tw.LastError();
  // Gives the crate two seconds to fall before its resting height is checked.
  tw.RunFor(2);

  GameObject* eyes = tw.Find("Player/Eyes");
  ASSERT_NE(eyes, nullptr);
  EXPECT_EQ(eyes->transform().Position(), Vector3(0, 1.6f, -4));
  EXPECT_NE(eyes->GetComponent<Camera>(), nullptr);
  GameObject* radio = tw.Find("Radio on the shelf");
  ASSERT_NE(radio, nullptr);
  EXPECT_EQ(radio->Layer(), Levels::LayerIndex("Interactable"));
  EXPECT_NE(tw.Find("Radio on the shelf/Antenna"), nullptr);
  AudioSource* hum = radio->GetComponent<AudioSource>();
  ASSERT_NE(hum, nullptr);
  EXPECT_FLOAT_EQ(hum->volume, 0.7f);
  EXPECT_TRUE(hum->IsPlaying());
  EXPECT_FALSE(tw.Find("Thunder")->ActiveSelf());
  EXPECT_NEAR(tw.Find("Crate")->transform().Position().y, 0.5f, 0.05f) << "the crate came to rest on the floor";
}

}  // namespace
}  // namespace LevelTests
