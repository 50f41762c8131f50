/*
 * Turns a level or template document into SceneData, where parents come before children and
 * references are indexes. SceneParser's entry points all end in Parse, which gives each document
 * its own FileReader. A placed template sends that reader back into ParseTemplate, which parses
 * the template's file with a fresh reader and hands the result over to be copied in. The nested
 * readers share the parser's nesting count, template cache and chain of open templates, while ids
 * and pending fields belong to one reader. Assets stay mere paths until LoadAssets runs over the
 * finished data, so a caller must run it before building.
 */
#include "engine/level/SceneParser.h"

#include <algorithm>
#include <unordered_map>

#include "engine/content/AssetStore.h"
#include "engine/content/JsonNode.h"
#include "engine/level/FieldCodec.h"

using namespace Platform;

namespace Engine {

namespace {

// Reads one file: first every object with its id and component kinds (so that references
// may point forward), then every field value.
class FileReader {
 public:
  FileReader(SceneParser& parser, std::string label)
      : parser_(parser), label_(std::move(label)), data_(std::make_shared<SceneData>()) {}

  std::shared_ptr<SceneData> Read(const nlohmann::json& document) {
    JsonNode root(document, label_);
    root.ExpectKeys({"objects"});
    root["objects"].ForEach([&](const JsonNode& object) { Collect(object, -1); });
    // Collect has finished by now, so no object or id is added while values are read. An override
    // is appended to a component that already carries the template's values.
    for (const PendingFields& p : fields_) ReadFields(p.node, p.object, p.component);
    for (const PendingOverrides& p : overrides_) ReadOverrides(p.node, p.object);
    return data_;
  }

 private:
  struct PendingFields {
    JsonNode node;
    int object, component;
  };
  struct PendingOverrides {
    JsonNode node;
    int object;  // the copy's root, or one of its children
  };

  // The reference holds only until the next object is appended, as the vector may then move its
  // storage. That is why the collecting methods and the pending lists pass indexes around and look
  // the object up again.
  ObjectData& Object(int index) { return data_->objects[size_t(index)]; }
  ReadContext Context() const {
    return {parser_.GetProject(), parser_.Assets(), ids_, data_->objects, parser_.Faults()};
  }

  void Collect(const JsonNode& node, int parent) {
    node.ExpectObject();
    // Deep enough for any real level, shallow enough that a runaway file cannot exhaust the
    // stack; counted through the templates placed, which nest in their turn.
    struct Level {
      int& nesting;
      // The count lives in the parser, so the destructor gives the level back on every way out,
      // including an exception thrown from deep inside a nested template.
      ~Level() { --nesting; }
    } level{++parser_.Nesting()};
    if (level.nesting > 200) node.Fail("objects are nested more than 200 deep (templates placed inside count too)");
    if (node.Has("template")) CollectInstance(node, parent);
    else CollectObject(node, parent);
  }

  void CollectObject(const JsonNode& node, int parent) {
    node.ExpectKeys({"id", "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"});
    // The index is taken before the append, and the object is appended before its children are
    // collected. This keeps every parent at a lower index than its children, which FindInCopy
    // relies on.
    int index = int(data_->objects.size());
    data_->objects.emplace_back().parent = parent;
    Object(index).where = node.Where();
    ReadHeader(node, index);
    if (node.Has("components")) node["components"].ForEach([&](const JsonNode& c) { CollectComponent(c, index); });
    if (node.Has("children")) node["children"].ForEach([&](const JsonNode& child) { Collect(child, index); });
  }

  void CollectInstance(const JsonNode& node, int parent) {
    node.ExpectKeys({"template", "id", "name", "tag", "layer", "active", "position", "rotation", "scale", "overrides",
                     "childOverrides"});
    JsonNode path = node["template"];
    auto original = parser_.ParseTemplate(path.String(), path.Where());
    int base = int(data_->objects.size());
    // Appends a copy of the whole template and rebases its parent indexes. With base 5 and an
    // instance placed under object 2, the template's root (parent -1) gets parent 2, and an object
    // whose parent was 3 gets parent 8. The parsed template itself must stay untouched, because it
    // is cached and may be placed again.
    for (const ObjectData& o : original->objects) {
      ObjectData& copy = data_->objects.emplace_back(o);
      copy.parent = o.parent < 0 ? parent : o.parent + base;
      ForEachValue(copy, [base](Value& v) { Shift(v, base); });
    }
    // The copy's root is exactly at base: ParseTemplate accepts a single root, and parents come
    // first. Faults about the root now point at the place of the instance, while its children and
    // components keep their places in the template's file.
    Object(base).where = node.Where();
    ReadHeader(node, base);
    if (node.Has("overrides")) overrides_.push_back({node["overrides"], base});
    if (node.Has("childOverrides"))
      node["childOverrides"].ForEachMember([&](const std::string& path, const JsonNode& overrides) {
        overrides_.push_back({overrides, FindInCopy(base, path, overrides)});
      });
  }

  // An object of a template copy by its path of names below the copy's root ("Leaf/Handle").
  int FindInCopy(int root, const std::string& path, const JsonNode& at) const {
    // Walks one name per round. For "Leaf/Handle" the first slash is at 4, giving "Leaf"; the next
    // round starts at 5, finds no slash, takes "Handle" up to the length 11, and start 12 ends the
    // loop. An empty path or a trailing slash looks for a child with an empty name.
    int current = root;
    for (size_t start = 0; start <= path.size();) {
      size_t slash = std::min(path.find('/', start), path.size());
      std::string name = path.substr(start, slash - start);
      int found = -1;
      // Children always follow their parent, so the search can start just after it. Among siblings
      // of the same name the first one is taken.
      for (size_t i = size_t(current) + 1; i < data_->objects.size() && found < 0; ++i)
        if (data_->objects[i].parent == current && data_->objects[i].name == name) found = int(i);
      if (found < 0) at.Fail("the template has no object \"" + path + "\" under its root");
      current = found;
      start = slash + 1;
    }
    return current;
  }

  // References inside a template copy move along with its objects.
  static void Shift(Value& v, int base) {
    auto shift = [base](RefValue& r) {
      // An index of -1 means no object and must stay so. The component index counts within its
      // object and needs no shift.
      if (r.object >= 0) r.object += base;
    };
    shift(v.ref);
    for (HookCallValue& c : v.calls) shift(c.target), shift(c.argumentObject);
  }

  // Serves plain objects and template copies alike: a key that is absent leaves the field alone,
  // so a copy keeps the template's value and a plain object keeps the runtime's default.
  void ReadHeader(const JsonNode& node, int index) {
    ObjectData& o = Object(index);
    if (node.Has("id")) AddId(node["id"], index);
    if (node.Has("name")) o.name = node["name"].String();
    if (node.Has("tag")) o.tag = ReadTag(node["tag"]);
    if (node.Has("layer")) o.layer = ReadLayer(node["layer"], parser_.GetProject());
    if (node.Has("active")) o.active = node["active"].Bool();
    if (node.Has("position")) o.position = ReadVector3(node["position"]);
    if (node.Has("rotation")) o.rotation = Quaternion::Euler(ReadVector3(node["rotation"]));
    if (node.Has("scale")) o.scale = ReadVector3(node["scale"]);
  }

  void AddId(const JsonNode& node, int index) {
    const std::string& id = node.String();
    if (id.empty()) node.Fail("an id may not be empty");
    // On a duplicate, emplace keeps the first entry, so it->second is still the place where the id
    // was first used.
    auto [it, added] = idPlaces_.emplace(id, node.Path());
    if (!added) node.Fail("duplicate id \"" + id + "\" (first used at " + it->second + ")");
    ids_[id] = index;
  }

  std::string ReadTag(const JsonNode& node) const {
    const std::string& tag = node.String();
    const auto& tags = parser_.GetProject().tags;
    // "Untagged" is accepted even when the project does not list it.
    if (tag != "Untagged" && std::find(tags.begin(), tags.end(), tag) == tags.end())
      node.Fail("unknown tag \"" + tag + "\" (not listed in the project file)");
    return tag;
  }

  void CollectComponent(const JsonNode& node, int object) {
    node.ExpectKeys({"kind", "enabled", "fields"});
    ComponentData component;
    component.where = node.Where();
    component.kind = FindKind(node["kind"].String(), node["kind"]);
    if (*component.kind->type == typeid(Transform))
      node["kind"].Fail("every object has its transform already: set position, rotation and scale on the object");
    if (!component.kind->create) node["kind"].Fail(component.kind->name + " cannot be placed on an object");
    if (node.Has("enabled")) {
      if (!dynamic_cast<const Behaviour*>(&Prototype(*component.kind)))
        node["enabled"].Fail(component.kind->name + " has no enabled flag");
      component.enabled = node["enabled"].Bool();
    }
    auto& components = Object(object).components;
    components.push_back(std::move(component));
    // The component has just been moved to the end of the list, so its index is the size less one.
    if (node.Has("fields")) fields_.push_back({node["fields"], object, int(components.size()) - 1});
  }

  static const TypeInfo* FindKind(const std::string& name, const JsonNode& at) {
    const TypeInfo* kind = TypeRegistry::Global().Find(name);
    if (!kind) at.Fail("unknown component kind \"" + name + "\"");
    return kind;
  }

  void ReadFields(const JsonNode& node, int object, int component) {
    const TypeInfo& kind = *Object(object).components[size_t(component)].kind;
    auto values = ReadFieldValues(node, kind.fields, kind.name, Context());
    auto& fields = Object(object).components[size_t(component)].fields;
    // Appending is what makes overrides work: the template's value is already in the list, the
    // instance's comes after it, and the later value of a field wins.
    fields.insert(fields.end(), std::make_move_iterator(values.begin()), std::make_move_iterator(values.end()));
  }

  void ReadOverrides(const JsonNode& node, int object) {
    node.ForEachMember([&](const std::string& kindName, const JsonNode& fields) {
      const TypeInfo* kind = FindKind(kindName, fields);
      int component = FindComponent(Object(object), kind->isInstance);
      if (component < 0) fields.Fail("the template's object \"" + Object(object).name + "\" has no " + kind->name + " component");
      // The fields are read by the kind of the component that was found, not by the kind named in
      // the file.
      ReadFields(fields, object, component);
    });
  }

  SceneParser& parser_;
  std::string label_;
  std::shared_ptr<SceneData> data_;
  // Holds the ids of this document only. A template's ids stay with the reader that parsed it, so
  // placing the same template twice gives no duplicate.
  std::unordered_map<std::string, int> ids_;
  std::unordered_map<std::string, std::string> idPlaces_;
  std::vector<PendingFields> fields_;
  std::vector<PendingOverrides> overrides_;
};

}  // namespace

namespace {

// Lays the session's field overrides over every component of their kind in a level or
// template document; whatever the document gets wrong is left for the reader to report.
void LayOverrides(nlohmann::json& objects, const std::vector<FieldOverride>& overrides) {
  if (!objects.is_array()) return;
  for (auto& object : objects) {
    if (!object.is_object()) continue;
    if (auto components = object.find("components"); components != object.end() && components->is_array())
      for (auto& component : *components) {
        if (!component.is_object()) continue;
        for (const FieldOverride& o : overrides) {
          if (component.value("kind", "") != o.kind) continue;
          // For an absent key operator[] adds a null member, which the next line turns into an
          // object so that the override has somewhere to go.
          auto& fields = component["fields"];
          if (fields.is_null()) fields = nlohmann::json::object();
          // The override's value is JSON text. It replaces what the document says, and if two
          // overrides name the same kind and field, the later one stays.
          if (fields.is_object()) fields[o.field] = nlohmann::json::parse(o.value);
        }
      }
    if (auto children = object.find("children"); children != object.end()) LayOverrides(*children, overrides);
  }
}

}  // namespace

std::shared_ptr<SceneData> SceneParser::Parse(const nlohmann::json& document, const std::string& label) {
  // Without overrides the document is read as it is, with no copy. A document lacking "objects"
  // also goes this way, because laid["objects"] would add the missing key and hide the fault from
  // the reader.
  if (project_.fieldOverrides.empty() || !document.is_object() || !document.contains("objects"))
    return FileReader(*this, label).Read(document);
  nlohmann::json laid = document;
  LayOverrides(laid["objects"], project_.fieldOverrides);
  return FileReader(*this, label).Read(laid);
}

std::shared_ptr<SceneData> SceneParser::ParseFile(const std::filesystem::path& file, const std::string& label) {
  return Parse(ReadJsonFile(file, label), label);
}

std::shared_ptr<SceneData> SceneParser::ParseText(const std::string& text, const std::string& label) {
  return Parse(ParseJsonText(text, label), label);
}

std::shared_ptr<const SceneData> SceneParser::ParseTemplate(const std::string& path, const std::string& where) {
  std::string error;
  std::filesystem::path file = assets_.Locate(path, error);
  if (file.empty()) throw LevelError(where + ": " + error);
  std::string label = file.lexically_relative(assets_.Root()).generic_string();
  // The key is the path relative to the content folder, so different spellings that lead to one
  // file share an entry. The data returned is shared, hence const: whoever needs to change it
  // makes a copy, as CollectInstance does.
  if (auto cached = templates_.find(label); cached != templates_.end()) return cached->second;
  if (std::find(including_.begin(), including_.end(), label) != including_.end()) {
    std::string chain;
    // Starts at the first appearance of the template, leaving out what merely led there. With L, A
    // and B open and A asked for again, the message reads "A -> B -> A".
    for (auto it = std::find(including_.begin(), including_.end(), label); it != including_.end(); ++it)
      chain += *it + " -> ";
    throw LevelError(where + ": template \"" + label + "\" includes itself (" + chain + label + ")");
  }
  including_.push_back(label);
  std::shared_ptr<SceneData> data;
  try {
    data = ParseFile(file, label);
  } catch (...) {
    // The entry must go on failure too, or a later request for this template through the same
    // parser would be reported as including itself.
    including_.pop_back();
    throw;
  }
  including_.pop_back();
  if (auto roots = std::count_if(data->objects.begin(), data->objects.end(), [](auto& o) { return o.parent < 0; });
      roots != 1)
    throw LevelError(where + ": template \"" + label + "\" holds " + std::to_string(roots) +
                     " root objects at /objects: a template holds exactly one root object");
  // Reached only after the root count has passed, so a template found in the cache has exactly one
  // root.
  templates_[label] = data;
  return data;
}

namespace {
bool IsSet(const Value& v) {
  // An asset counts as set by its path alone, so this check does not depend on LoadAssets having
  // run.
  if (v.type->kind == FieldKind::Asset) return !v.text.empty() || v.asset;
  return v.ref.object >= 0 || v.ref.live;
}
}  // namespace

void CheckRequired(const SceneData& data, std::vector<std::string>& faults) {
  for (size_t i = 0; i < data.objects.size(); ++i)
    for (const ComponentData& c : data.objects[i].components)
      for (const FieldInfo& field : c.kind->fields) {
        if (!field.required) continue;
        const Value* value = nullptr;  // the last one the file sets wins
        // Fields are told apart by address, which works because the values point into the same
        // kind's field list. Running on to the end lets an override that clears a reference count
        // as unset, even if the template had set it.
        for (const FieldValue& f : c.fields)
          if (f.field == &field) value = &f.value;
        if (!value || !IsSet(*value))
          faults.push_back(c.where + ": object \"" + ObjectPath(data, i) + "\": " + c.kind->name + "." +
                           field.name + " is required but not set");
      }
}

void LoadAssets(SceneData& data, AssetStore& store, std::vector<std::string>& faults) {
  for (ObjectData& object : data.objects)
    ForEachValue(object, [&](Value& v) {
      // Values already loaded are skipped, so running this again over the same data loads only
      // what is still absent.
      if (v.type->kind != FieldKind::Asset || v.text.empty() || v.asset) return;
      std::string error;
      v.asset = store.Load(v.type->targetName, v.text, error);
      // A refused asset stays null and the loop goes on, so one run gathers the faults of all
      // assets.
      if (!v.asset) faults.push_back(v.where + ": " + error);
    });
}

// The form for real loads: every asset is still tried, but the first fault is thrown. LevelLoader
// calls it before clearing the old level, so a refused asset leaves the running level in place.
void LoadAssets(SceneData& data, AssetStore& store) {
  std::vector<std::string> faults;
  LoadAssets(data, store, faults);
  if (!faults.empty()) throw LevelError(faults.front());
}

}  // namespace Engine
