// A place in a JSON document being read: the value, the file it came from and its JSON
// pointer. Every reader of the runtime's JSON content goes through it (levels, templates,
// the project file, animation clips and controllers, sprite shapes, material files, glTF
// models, input scripts and preferences), so each complaint names the file and the place
// the same way ("levels/house.json: /objects/3/name: expected a string"), a syntax error or
// a number too large for any type names the line and column, and unknown keys are never
// accepted silently.
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {

// A content file that cannot be used; the message names the file and the place.
class LevelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JsonNode {
 public:
  JsonNode(const nlohmann::json& value, const std::string& file, std::string path = "")
      : value_(&value), file_(&file), path_(std::move(path)) {}

  const nlohmann::json& Value() const { return *value_; }
  const std::string& File() const { return *file_; }
  const std::string& Path() const { return path_; }
  // "file: /json/pointer", the prefix of every message about this place.
  std::string Where() const;
  [[noreturn]] void Fail(const std::string& message) const;

  using KeyReader = std::pair<std::string_view, std::function<void(const JsonNode&)>>;
  // Requires an object whose keys are all among `keys`; calls each present key's reader.
  void ReadObject(std::initializer_list<KeyReader> keys) const;
  // The same with the names only, for objects read key by key afterwards.
  void ExpectKeys(std::initializer_list<std::string_view> keys) const;
  void ExpectObject() const;
  void ExpectArray() const;
  bool Has(std::string_view key) const;
  JsonNode operator[](std::string_view key) const;  // a key that must be there
  JsonNode At(size_t index) const;
  size_t Size() const;  // of an array (fails on anything else)
  void ForEach(const std::function<void(const JsonNode&)>& visit) const;             // array items
  void ForEachMember(const std::function<void(const std::string&, const JsonNode&)>& visit) const;

  bool Bool() const;
  int Int() const;
  float Float() const;
  const std::string& String() const;
  bool IsNull() const { return value_->is_null(); }

 private:
  const nlohmann::json* value_;
  const std::string* file_;
  std::string path_;
};

// "a, b, c": the names of a list's items, for messages that say what would have been right.
template <class List, class NameOf>
std::string JoinNames(const List& items, NameOf nameOf) {
  std::string out;
  for (const auto& item : items) out += (out.empty() ? "" : ", ") + std::string(nameOf(item));
  return out;
}

// Parses JSON text; a syntax error names the file, line and column.
nlohmann::json ParseJsonText(const std::string& text, const std::string& file);
// Reads and parses a file; `label` names it in errors.
nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& label);

// Reads a file and builds an asset from it with read(JsonNode); nullptr with `error` set
// when the file is unreadable, not JSON, or read() finds a fault.
template <class Read>
auto LoadJsonAsset(const std::filesystem::path& file, const std::string& label, std::string& error, Read read)
    -> decltype(read(std::declval<const JsonNode&>())) {
  try {
    nlohmann::json document = ReadJsonFile(file, label);
    auto asset = read(JsonNode(document, label));
    asset->path = label;
    return asset;
  } catch (const LevelError& e) {
    error = e.what();
    return nullptr;
  }
}

}  // namespace Engine
