/*
 * Turns a subtitle file into a table that maps each clip path to its line. The helpers check one
 * member at a time and report through the JSON node at fault, while LoadSubtitleTable catches the
 * LevelError and hands back its text and null. One bad line therefore rejects the whole table.
 */
#include "engine/sound/SubtitleLoader.h"

#include "engine/content/AssetStore.h"
#include "engine/content/JsonNode.h"

namespace Engine {

namespace {

constexpr float kMaxWithin = 1000;

void NameAClip(const std::string& clip, const JsonNode& line, const AssetStore& store) {
  // The comparison is case-sensitive, so "a.WAV" is refused.
  const std::filesystem::path extension = std::filesystem::path(clip).extension();
  if (extension != ".wav" && extension != ".ogg") line.Fail("\"" + clip + "\" is not a sound clip (.wav or .ogg)");
  std::string why;
  // An empty path means the clip was not located, and `why` carries the store's reason into the
  // message.
  if (store.Locate(clip, why).empty()) line.Fail(why);
}

std::string ReadText(const JsonNode& text) {
  const std::string& value = text.String();
  if (value.empty()) text.Fail("a line needs a text");
  if (value.size() > Platform::SubtitleTable::kMaxLine)
    text.Fail("a line of " + std::to_string(value.size()) + " characters is longer than " +
              std::to_string(Platform::SubtitleTable::kMaxLine));
  return value;
}

Platform::SubtitleTable::Line ReadLine(const JsonNode& node) {
  // A bare string is the short form and gets a `within` of 0.
  if (node.Value().is_string()) return {ReadText(node), 0};
  if (!node.Value().is_object()) node.Fail("expected a line's text, or an object with its \"text\"");
  Platform::SubtitleTable::Line line;
  node.ReadObject({{"text", [&](const JsonNode& n) { line.text = ReadText(n); }},
                   {"within", [&](const JsonNode& n) {
                      line.within = n.Float();
                      if (line.within < 0 || line.within > kMaxWithin)
                        n.Fail("must be between 0 and " + std::to_string(int(kMaxWithin)) + " metres");
                    }}});
  // ReadText already refuses an empty text, so an empty one here means the object had no "text"
  // member.
  if (line.text.empty()) node.Fail("a line needs a \"text\"");
  return line;
}

}  // namespace

std::shared_ptr<Platform::SubtitleTable> LoadSubtitleTable(const std::filesystem::path& file, const AssetStore& store,
                                                           std::string& error) {
  // Messages name the file by its path relative to the content root.
  const std::string label = file.lexically_relative(store.Root()).generic_string();
  try {
    nlohmann::json doc = ReadJsonFile(file, label);
    JsonNode root(doc, label);
    root.ExpectKeys({"lines"});
    auto table = std::make_shared<Platform::SubtitleTable>();
    root["lines"].ExpectObject();
    root["lines"].ForEachMember([&](const std::string& clip, const JsonNode& line) {
      NameAClip(clip, line, store);
      table->lines[clip] = ReadLine(line);
    });
    return table;
  } catch (const LevelError& e) {
    error = e.what();
    return nullptr;
  }
}

}  // namespace Engine
