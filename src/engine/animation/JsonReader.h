// Reading clip and controller files: every value is checked, and the first fault becomes
// an error naming the file and the JSON path ("clips/door.json: curves[2].keys[0].time").
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

struct JsonFault {
  std::string message;
};

class JsonReader {
 public:
  JsonReader(std::string file, const nlohmann::json& value, std::string path = "")
      : file_(std::move(file)), value_(value), path_(std::move(path)) {}

  const nlohmann::json& Value() const { return value_; }
  const std::string& Path() const { return path_; }
  bool Has(std::string_view key) const { return value_.is_object() && value_.contains(key); }

  JsonReader operator[](std::string_view key) const;  // a required member
  JsonReader At(size_t index) const;
  size_t Size() const { return value_.size(); }

  // Faults unless this is an object whose keys are all among `known`.
  const JsonReader& Object(std::initializer_list<std::string_view> known) const;
  const JsonReader& Array() const;
  std::string String() const;
  float Float() const;
  int Int() const;
  bool Bool() const;

  [[noreturn]] void Fail(std::string_view what) const;

 private:
  std::string file_;
  const nlohmann::json& value_;
  std::string path_;
};

// Parses a whole file; false with `error` naming `label` and the fault.
bool ParseJsonFile(const std::filesystem::path& file, const std::string& label, nlohmann::json& out,
                   std::string& error);

// Parses a file and builds an asset from it with read(JsonReader); nullptr with `error` set
// when the file is unreadable, not JSON, or read() finds a fault.
template <class Read>
auto LoadJsonAsset(const std::filesystem::path& file, const std::string& label, std::string& error, Read read)
    -> decltype(read(std::declval<const JsonReader&>())) {
  nlohmann::json json;
  if (!ParseJsonFile(file, label, json, error)) return nullptr;
  try {
    auto asset = read(JsonReader(label, json));
    asset->path = label;
    return asset;
  } catch (const JsonFault& fault) {
    error = fault.message;
    return nullptr;
  }
}

}  // namespace Engine
