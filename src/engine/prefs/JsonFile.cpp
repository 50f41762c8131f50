/*
 * Reads whole text files and parses JSON, turning the parser's byte offset into a line and column.
 */
#include "engine/prefs/JsonFile.h"

#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace Engine {

std::optional<std::string> ReadTextFile(const std::filesystem::path& file) {
  std::error_code ec;
  // Opening a folder as a stream can succeed on some systems, so it is ruled out first.
  if (std::filesystem::is_directory(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

std::optional<nlohmann::json> ParseJson(const std::string& text, std::string& error) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i + 1 < e.byte && i < text.size(); ++i, ++column)
      if (text[i] == '\n') line++, column = 0;
    // nlohmann words it "[json.exception.parse_error.101] parse error at line 1, column 5: ..."
    std::string what = e.what();
    auto colon = what.rfind(": ");
    error = Platform::Concat("line ", line, ", column ", column, ": ",
                             colon == std::string::npos ? what : what.substr(colon + 2));
    return std::nullopt;
  }
}

}  // namespace Engine
