/*
 * Collects the faults of a level and of the templates it reaches, instead of stopping at the
 * first. Check parses the level, tries loading its assets, then works through a growing list of
 * files, running the required-field check and the registered level checks on each. Registered
 * checks never touch live objects: ViewOf gives them detached components filled from the data.
 */
#include "engine/level/LevelChecker.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "engine/content/JsonNode.h"
#include "engine/level/FieldCodec.h"
#include "engine/level/SceneParser.h"
#include "platform/LevelChecks.h"

using namespace Platform;

namespace Engine {
namespace {

// A local static is built on first use, so checks may be registered during static initialization.
// The map also makes them run in name order.
std::map<std::string, LevelCheck>& Checks() {
  static std::map<std::string, LevelCheck> checks;
  return checks;
}

// The references within one field's value, list items and struct members included.
void AddReferences(const std::string& field, const Value& value, std::vector<LevelReference>& out) {
  FieldKind kind = value.type ? value.type->kind : FieldKind::Bool;
  if (kind == FieldKind::ObjectRef || kind == FieldKind::ComponentRef) out.push_back({field, value.ref.object});
  for (const Value& item : value.items) AddReferences(field, item, out);
  for (const FieldValue& member : value.members) AddReferences(field, member.value, out);
}

// The data as a check sees it: detached copies holding the file's values.
LevelView ViewOf(const std::string& label, const SceneData& data, LevelReading reading) {
  LevelView view;
  view.file = label;
  view.isTemplate = reading == LevelReading::Template;
  view.starting = reading == LevelReading::Start;
  // Tables of the right size but full of nulls let WriteFieldValue index them for any reference
  // and write it as empty. The real targets are therefore reported separately, through
  // AddReferences.
  BuiltRefs none;
  none.objects.assign(data.objects.size(), nullptr);
  none.components.resize(data.objects.size());
  for (size_t i = 0; i < data.objects.size(); ++i) none.components[i].assign(data.objects[i].components.size(), nullptr);
  for (size_t i = 0; i < data.objects.size(); ++i) {
    const ObjectData& o = data.objects[i];
    LevelObjectView& object = view.objects.emplace_back();
    object.path = ObjectPath(data, i);
    object.where = o.where;
    object.tag = o.tag.value_or("Untagged");
    object.parent = o.parent;
    object.position = o.position.value_or(object.position);
    object.rotation = o.rotation.value_or(object.rotation);
    object.scale = o.scale.value_or(object.scale);
    for (const ComponentData& c : o.components) {
      auto copy = c.kind->create();
      LevelComponentView& component = object.components.emplace_back();
      component.values = copy.get();
      component.where = c.where;
      for (const FieldValue& f : c.fields) {
        WriteFieldValue(f, copy.get(), none);
        component.setFields.push_back(f.field->name);
        AddReferences(f.field->name, f.value, component.references);
      }
      // Moving the pointer does not move the component, so component.values stays valid as long as
      // the view keeps its storage.
      view.storage.push_back(std::move(copy));
    }
  }
  return view;
}

}  // namespace

std::vector<std::string> LevelChecker::Check(const std::filesystem::path& file, const std::string& label) {
  std::vector<std::string> faults;
  SceneParser parser(project_, assets_);
  parser.CollectFaults(&faults);
  std::vector<std::pair<std::string, std::shared_ptr<const SceneData>>> files;
  try {
    files.emplace_back(label, parser.ParseFile(file, label));
    // The parsed data is shared and const, so assets are loaded into a copy, used only to find
    // loading faults.
    SceneData loaded = *files.front().second;
    LoadAssets(loaded, assets_, faults);
  } catch (const LevelError& e) {
    faults.push_back(e.what());
  }
  std::set<std::string> named;  // templates already in `files`
  // Indexed because the loop body appends to `files`. `data` stays valid when the vector grows,
  // since it refers to what the shared pointer owns.
  for (size_t i = 0; i < files.size(); ++i) {
    const SceneData& data = *files[i].second;
    CheckRequired(data, faults);
    RunLevelChecks(files[i].first, data, i == 0 ? LevelReading::Check : LevelReading::Template, faults);
    for (const ObjectData& o : data.objects)
      ForEachValue(o, [&](const Value& v) {
        if (v.type->kind != FieldKind::Asset || v.text.empty() || v.type->targetName != std::string(Template::AssetKind))
          return;
        // Marked before parsing, so a template that fails is tried once and templates that name
        // each other do not loop.
        if (!named.insert(v.text).second) return;
        try {
          files.emplace_back(v.text, parser.ParseTemplate(v.text, v.where));
        } catch (const LevelError& e) {
          faults.push_back(e.what());
        }
      });
  }
  // Copies of one template repeat its faults: say each once, in the order found.
  std::vector<std::string> unique;
  std::set<std::string> seen;
  for (std::string& f : faults)
    if (seen.insert(f).second) unique.push_back(std::move(f));
  return unique;
}

void RunLevelChecks(const std::string& label, const SceneData& data, LevelReading reading,
                    std::vector<std::string>& faults) {
  if (Checks().empty()) return;
  LevelView view = ViewOf(label, data, reading);
  for (auto& [name, check] : Checks()) {
    try {
      check(view, faults);
    } catch (const std::exception& e) {
      // A check that throws becomes a fault itself; those it had already added remain, and the
      // other checks still run.
      faults.push_back(label + ": the level check \"" + name + "\" failed: " + e.what());
    }
  }
}

}  // namespace Engine

namespace Platform {
// Registering a name again replaces the earlier check.
void AddLevelCheck(std::string name, LevelCheck check) { Engine::Checks()[std::move(name)] = std::move(check); }
}  // namespace Platform
