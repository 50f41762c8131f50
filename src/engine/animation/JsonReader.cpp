/*
 * Gives checked access to a parsed JSON tree. Child readers refer to the same tree and extend the
 * path, so the tree must outlive them. The typed getters test the JSON type before converting, and
 * a mismatch throws a JsonFault, which LoadJsonAsset turns into the error text.
 */
#include "engine/animation/JsonReader.h"

#include <fstream>

#include "platform/Log.h"

using Platform::Concat;

namespace Engine {

bool ParseJsonFile(const std::filesystem::path& file, const std::string& label, nlohmann::json& out,
                   std::string& error) {
  std::ifstream stream(file);
  if (!stream) {
    error = label + ": cannot be read";
    return false;
  }
  try {
    out = nlohmann::json::parse(stream);
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    error = Concat(label, ": is not valid JSON (byte ", e.byte, ")");
    return false;
  }
}

JsonReader JsonReader::operator[](std::string_view key) const {
  // Has is also false for a value that is not an object. The test must come first, as the
  // library's const operator[] requires the key to exist.
  if (!Has(key)) Fail(Concat("lacks \"", key, "\""));
  return JsonReader(file_, value_[std::string(key)], path_.empty() ? std::string(key) : path_ + "." + std::string(key));
}

JsonReader JsonReader::At(size_t index) const {
  // The index must be below Size(): at() reports a bad one with the library's own exception, not a
  // JsonFault.
  return JsonReader(file_, value_.at(index), path_ + "[" + std::to_string(index) + "]");
}

const JsonReader& JsonReader::Object(std::initializer_list<std::string_view> known) const {
  if (!value_.is_object()) Fail("is not an object");
  for (auto& [key, unused] : value_.items()) {
    bool ok = false;
    for (std::string_view k : known) ok = ok || k == key;
    if (!ok) Fail(Concat("has an unknown key \"", key, "\""));
  }
  return *this;
}

const JsonReader& JsonReader::Array() const {
  if (!value_.is_array()) Fail("is not an array");
  return *this;
}

std::string JsonReader::String() const {
  if (!value_.is_string()) Fail("is not a string");
  return value_.get<std::string>();
}

float JsonReader::Float() const {
  // Whole numbers count too, so 2 reads as 2.0.
  if (!value_.is_number()) Fail("is not a number");
  return value_.get<float>();
}

int JsonReader::Int() const {
  // Goes by how the number is written: 2 is accepted, 2.0 is not.
  if (!value_.is_number_integer()) Fail("is not a whole number");
  return value_.get<int>();
}

bool JsonReader::Bool() const {
  if (!value_.is_boolean()) Fail("is not true or false");
  return value_.get<bool>();
}

void JsonReader::Fail(std::string_view what) const {
  throw JsonFault{Concat(file_, ": ", path_.empty() ? "the top level" : path_, " ", what)};
}

}  // namespace Engine
