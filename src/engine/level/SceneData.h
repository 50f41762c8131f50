// Scene data: an object tree read from a level or template file (or copied from live
// objects), fully checked, with every value converted and every reference resolved to an
// index. Building it into the world cannot fail, which is what makes a load all-or-nothing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Scene.h"

namespace Engine {

// A reference from a field: an object of the same scene data by index, or a live object
// outside it (copies of live objects keep their references to the rest of the level).
struct RefValue {
  int object = -1;     // index into SceneData::objects, -1 when none
  int component = -1;  // ComponentRef: index into that object's components, -1 its transform
  Platform::Handle<Platform::Object> live;

  static RefValue Inside(int object, int component = -1) {
    RefValue r;
    r.object = object, r.component = component;
    return r;
  }
};

struct HookCallValue {
  RefValue target;
  std::string kind, method;
  Platform::Argument argument;
  RefValue argumentObject;  // when the argument is an object
};

struct FieldValue;

// One converted field value; which members are used depends on the field's kind.
struct Value {
  const Platform::FieldType* type = nullptr;
  bool flag = false;               // Bool
  int number = 0;                  // Int, Enum
  uint32_t bits = 0;               // LayerMask
  float v[4] = {};                 // Float, vectors, colours, rotations (quaternion x y z w)
  std::string text;                // String; Asset: its content path
  std::shared_ptr<Platform::Asset> asset;
  RefValue ref;                    // ObjectRef, ComponentRef
  std::vector<Value> items;        // List
  std::vector<FieldValue> members; // Struct: the fields the file sets
  std::vector<HookCallValue> calls;
  std::string where;               // Asset: file and JSON path, for a loader's complaint
};

struct FieldValue {
  const Platform::FieldInfo* field = nullptr;
  Value value;
};

struct ComponentData {
  const Platform::TypeInfo* kind = nullptr;
  std::string where;  // file and JSON pointer it was read from
  std::optional<bool> enabled;
  std::vector<FieldValue> fields;  // in file order; a later value of a field wins
};

// What the file leaves out keeps the runtime's own default.
struct ObjectData {
  int parent = -1;  // index of the parent, which always comes earlier; -1 for a root
  std::string name;
  std::string where;  // file and JSON pointer it was read from
  std::optional<std::string> tag;
  std::optional<int> layer;
  std::optional<bool> active;
  std::optional<Platform::Vector3> position, scale;
  std::optional<Platform::Quaternion> rotation;
  std::vector<ComponentData> components;
};

using SceneData = Platform::Template::Data;

// Visits every value of an object's components, nested ones (list items, struct members)
// included.
void ForEachValue(ObjectData& object, const std::function<void(Value&)>& visit);
void ForEachValue(const ObjectData& object, const std::function<void(const Value&)>& visit);
// "House/Door": the names from the root down to the object at `index`.
std::string ObjectPath(const SceneData& data, size_t index);

}  // namespace Engine

namespace Platform {
struct Template::Data {
  std::vector<Engine::ObjectData> objects;  // parents before their children
};
}  // namespace Platform
