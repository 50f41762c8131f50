#include "FieldTables.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "core/Settings.h"
#include "engine/content/Project.h"
#include "engine/scene/EngineAccess.h"
#include "engine/scene/Snapshot.h"
#include "platform/Scene.h"

using namespace Platform;
using nlohmann::json;

namespace App {
namespace {

constexpr const char* kBegin =
    "<!-- Field tables: written by `make docs` from the registered kinds. Do not edit by hand. -->";
constexpr const char* kEnd = "<!-- End of the field tables. -->";

// A generated block of a document: what lies between its markers is rewritten.
struct Block {
  const char* begin;
  const char* end;
  std::string (*write)();
  bool appendWhenAbsent;
};

// A registered kind by its name; a base kind (Graphic, Collider...) by its class name.
std::string KindName(const std::type_info& type) {
  if (const TypeInfo* info = TypeRegistry::Global().Find(type)) return info->name;
  std::string name = Engine::ReadableTypeName(type);
  return name.substr(name.rfind("::") == std::string::npos ? 0 : name.rfind("::") + 2);
}

std::string TypeText(const FieldType& t) {
  switch (t.kind) {
    case FieldKind::Bool: return "true/false";
    case FieldKind::Int: return "whole number";
    case FieldKind::Float: return "number";
    case FieldKind::String: return "text";
    case FieldKind::Enum: {
      std::string names;
      for (auto& [name, value] : t.enumInfo->values) names += (names.empty() ? "" : ", ") + ("`" + name + "`");
      return "one of " + names;
    }
    case FieldKind::Vector2: return "[x, y]";
    case FieldKind::Vector3: return "[x, y, z]";
    case FieldKind::Vector4: return "[x, y, z, w]";
    case FieldKind::Color: return "colour";
    case FieldKind::Rotation: return "Euler angles [x, y, z]";
    case FieldKind::LayerMask: return "layer names";
    case FieldKind::ObjectRef: return "object id";
    case FieldKind::ComponentRef: return "id of an object with a " + KindName(*t.target);
    case FieldKind::Asset: return std::string(t.targetName) + " path";
    case FieldKind::EventHook: return "event hook";
    case FieldKind::List: return "list of " + TypeText(*t.element);
    case FieldKind::Struct: return std::string(t.structName) + " (object)";
  }
  return "";
}

// Floats as their shortest exact text ("0.1", not "0.10000000149011612").
std::string Text(const json& v) {
  if (v.is_number_float()) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, v.get<float>()).ptr;
    return std::string(buffer, end);
  }
  if (v.is_array()) {
    std::string out = "[";
    for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + Text(v[i]);
    return out + "]";
  }
  if (v.is_object()) {
    std::string out = "{";
    for (auto& [key, value] : v.items()) out += (out.size() > 1 ? ", " : "") + json(key).dump() + ": " + Text(value);
    return out + "}";
  }
  return v.dump();
}

std::string Number(double v) {
  char buffer[32];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
  return std::string(buffer, end);
}

std::string Cell(std::string text) {
  std::string out;
  for (char c : text) out += c == '|' ? std::string("\\|") : std::string(1, c);
  return out;
}

}  // namespace

std::string FieldTables() {
  std::ostringstream out;
  out << "## Every component kind and its fields\n\n"
         "The fields of every kind a level can place, from the code itself: the default is what a level\n"
         "gets when it leaves the field out; a value outside the valid range is refused with the file\n"
         "and place; a required reference left unset is a warning at level start and a fault of\n"
         "`gravemoor --check`; a state field is the game's own (shown in dumps, refused in a level).\n";
  for (const auto& kind : TypeRegistry::Global().All()) {
    if (!kind->create || *kind->type == typeid(Transform)) continue;
    auto instance = kind->create();
    out << "\n### `" << kind->name << "`\n\n";
    if (kind->fields.empty()) {
      out << "No fields.\n";
      continue;
    }
    out << "| Field | Type | Default | Valid | Notes |\n|---|---|---|---|---|\n";
    for (const FieldInfo& f : kind->fields) {
      std::string valid = f.hasRange ? Number(f.min) + " to " + Number(f.max) : "";
      std::string notes = f.state ? "state" : f.required ? "required" : "";
      // A property's getter may need the component's object, which a detached copy lacks.
      json value = f.IsProperty() ? json() : Engine::Snapshot::FieldValue(f, instance.get());
      std::string shown = f.IsProperty() ? "(see the text)" : value.is_null() ? "`none`" : "`" + Cell(Text(value)) + "`";
      out << "| `" << f.name << "` | " << Cell(TypeText(*f.type)) << " | " << shown << " | " << valid << " | " << notes
          << " |\n";
    }
  }
  return out.str();
}

std::string PreferenceTable() {
  std::ostringstream out;
  out << "| Key | Type | When nothing is stored | Range | Applied by | Meaning |\n|---|---|---|---|---|---|\n";
  for (const auto& s : Gravemoor::Settings::Describe())
    out << "| `\"" << s.key << "\"` | " << Cell(s.type) << " | " << Cell(s.fallback) << " | " << Cell(s.range) << " | "
        << Cell(std::string(s.appliedBy)) << " | " << Cell(std::string(s.meaning)) << " |\n";
  return out.str();
}

std::string ActionTable() {
  std::ostringstream out;
  out << "| Action | What it does |\n|---|---|\n";
  for (const auto& action : Engine::DeclaredActions())
    out << "| `" << action.name << "` | " << Cell(action.what) << " |\n";
  return out.str();
}

namespace {

const Block kBlocks[] = {
    {"<!-- Action table: written by `make docs` from the game's actions. Do not edit by hand. -->",
     "<!-- End of the action table. -->", ActionTable, false},
    {"<!-- Preference table: written by `make docs` from the game's settings. Do not edit by hand. -->",
     "<!-- End of the preference table. -->", PreferenceTable, false},
    {kBegin, kEnd, FieldTables, true},
};

void Rewrite(std::string& doc, const Block& block) {
  std::string text = std::string(block.begin) + "\n\n" + block.write() + "\n" + block.end;
  size_t begin = doc.find(block.begin), end = doc.find(block.end);
  if (begin != std::string::npos && end != std::string::npos && begin < end) {
    doc.replace(begin, end + std::string(block.end).size() - begin, text);
  } else if (block.appendWhenAbsent) {
    if (!doc.empty() && doc.back() != '\n') doc += "\n";
    doc += "\n" + text + "\n";
  }
}

}  // namespace

bool WriteFieldTables(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) return error = file.string() + ": cannot be read", false;
  std::stringstream text;
  text << in.rdbuf();
  std::string doc = text.str();
  for (const Block& block : kBlocks) Rewrite(doc, block);
  std::ofstream out(file);
  out << doc;
  if (!out) return error = file.string() + ": cannot be written", false;
  return true;
}

}  // namespace App
