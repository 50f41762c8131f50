#include "engine/content/JsonNode.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

using nlohmann::json;

namespace Engine {
namespace {

// A key as it appears in a JSON pointer ("~" and "/" are escaped).
std::string PointerToken(std::string_view key) {
  std::string out;
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

const char* TypeName(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    default: return "a number";
  }
}

}  // namespace

std::string JsonNode::Where() const { return *file_ + ": " + (path_.empty() ? "/" : path_); }

void JsonNode::Fail(const std::string& message) const { throw LevelError(Where() + ": " + message); }

void JsonNode::ExpectObject() const {
  if (!value_->is_object()) Fail(std::string("expected an object, found ") + TypeName(*value_));
}

void JsonNode::ExpectArray() const { Size(); }

namespace {
// Fails on the first key of `node` that is not among `keys`, listing the ones it knows.
template <class Keys, class NameOf>
void RejectUnknownKeys(const JsonNode& node, const Keys& keys, NameOf nameOf) {
  node.ExpectObject();
  for (auto& [key, _] : node.Value().items()) {
    bool known = false;
    for (auto& k : keys) known = known || nameOf(k) == key;
    if (known) continue;
    node[key].Fail("unknown key \"" + key + "\" (expected one of: " + JoinNames(keys, nameOf) + ")");
  }
}
}  // namespace

void JsonNode::ExpectKeys(std::initializer_list<std::string_view> keys) const {
  RejectUnknownKeys(*this, keys, [](std::string_view k) { return k; });
}

void JsonNode::ReadObject(std::initializer_list<KeyReader> keys) const {
  RejectUnknownKeys(*this, keys, [](const KeyReader& k) { return k.first; });
  for (auto& [key, read] : keys)
    if (Has(key)) read((*this)[key]);
}

bool JsonNode::Has(std::string_view key) const { return value_->is_object() && value_->contains(key); }

JsonNode JsonNode::operator[](std::string_view key) const {
  ExpectObject();
  auto it = value_->find(key);
  if (it == value_->end()) Fail("missing key \"" + std::string(key) + "\"");
  return JsonNode(*it, *file_, path_ + "/" + PointerToken(key));
}

JsonNode JsonNode::At(size_t index) const {
  return JsonNode((*value_)[index], *file_, path_ + "/" + std::to_string(index));
}

size_t JsonNode::Size() const {
  if (!value_->is_array()) Fail(std::string("expected an array, found ") + TypeName(*value_));
  return value_->size();
}

void JsonNode::ForEach(const std::function<void(const JsonNode&)>& visit) const {
  size_t n = Size();
  for (size_t i = 0; i < n; ++i) visit(At(i));
}

void JsonNode::ForEachMember(const std::function<void(const std::string&, const JsonNode&)>& visit) const {
  ExpectObject();
  for (auto& [key, value] : value_->items()) visit(key, JsonNode(value, *file_, path_ + "/" + PointerToken(key)));
}

bool JsonNode::Bool() const {
  if (!value_->is_boolean()) Fail(std::string("expected true or false, found ") + TypeName(*value_));
  return value_->get<bool>();
}

int JsonNode::Int() const {
  if (!value_->is_number_integer()) Fail(std::string("expected a whole number, found ") + TypeName(*value_));
  auto v = value_->get<int64_t>();
  if (value_->is_number_unsigned() && value_->get<uint64_t>() > uint64_t(std::numeric_limits<int>::max()))
    Fail("number out of range");
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) Fail("number out of range");
  return int(v);
}

float JsonNode::Float() const {
  if (!value_->is_number()) Fail(std::string("expected a number, found ") + TypeName(*value_));
  float v = value_->get<float>();
  if (!std::isfinite(v)) Fail("number out of range");
  return v;
}

const std::string& JsonNode::String() const {
  if (!value_->is_string()) Fail(std::string("expected a string, found ") + TypeName(*value_));
  return value_->get_ref<const std::string&>();
}

namespace {
// "file: line L, column C: " for a byte offset of the text.
std::string Place(const std::string& text, size_t offset, const std::string& file) {
  offset = std::min(offset, text.size());
  int line = 1, column = 1;
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') ++line, column = 1;
    else ++column;
  }
  return file + ": line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
}

// The closing quote of the string that opens at `quote`, or the text's end.
size_t StringEnd(const std::string& text, size_t quote) {
  size_t i = quote + 1;
  for (; i < text.size() && text[i] != '"'; ++i)
    if (text[i] == '\\') ++i;
  return i;
}

// Where the number token `literal` first stands outside a string, or the text's end.
size_t FindNumber(const std::string& text, const std::string& literal) {
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      i = StringEnd(text, i);
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      size_t end = text.find_first_not_of("+-0123456789.eE", i);
      if (end == std::string::npos) end = text.size();
      if (text.compare(i, end - i, literal) == 0) return i;
      i = end - 1;
    }
  }
  return text.size();
}

// Where lists and objects first nest deeper than `limit` (the bracket that opens one level
// too many), counting brackets outside strings; npos when they never do.
size_t FirstTooDeep(const std::string& text, int limit) {
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      i = StringEnd(text, i);
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string::npos;
}
}  // namespace

json ParseJsonText(const std::string& text, const std::string& file) {
  // No file the game reads nests deeper; a runaway one must not reach recursive code later.
  constexpr int kMaxNesting = 1024;
  try {
    json document = json::parse(text);
    // Counted after the parse, so a broken file is reported as broken first; counting
    // brackets costs far less than a parser callback at every value.
    if (size_t at = FirstTooDeep(text, kMaxNesting); at != std::string::npos)
      throw LevelError(Place(text, at, file) + "lists and objects are nested more than " +
                       std::to_string(kMaxNesting) + " deep");
    return document;
  } catch (const json::parse_error& e) {
    // The library counts bytes; authors count lines and columns.
    // what() reads "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ...".
    std::string what = e.what();
    size_t colon = what.find(": ", what.find("parse error"));
    throw LevelError(Place(text, e.byte == 0 ? 0 : e.byte - 1, file) +
                     (colon == std::string::npos ? what : what.substr(colon + 2)));
  } catch (const json::out_of_range& e) {
    // A number too large for any type ("1e999") comes without a place: find its token.
    // what() reads "[json.exception.out_of_range.406] number overflow parsing '1e999'".
    std::string what = e.what();
    size_t open = what.find('\''), close = what.rfind('\'');
    std::string literal = open < close ? what.substr(open + 1, close - open - 1) : "";
    throw LevelError(Place(text, literal.empty() ? text.size() : FindNumber(text, literal), file) +
                     what.substr(what.find("] ") + 2));
  } catch (const json::exception& e) {
    std::string what = e.what();
    throw LevelError(file + ": " + what.substr(what.find("] ") + 2));
  }
}

json ReadJsonFile(const std::filesystem::path& file, const std::string& label) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw LevelError(label + ": cannot read the file " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return ParseJsonText(text.str(), label);
}

}  // namespace Engine
