/*
 * Walks the values and the parent links of scene data.
 */
#include "engine/level/SceneData.h"

namespace Engine {

void ForEachValue(ObjectData& object, const std::function<void(Value&)>& visit) {
  std::function<void(Value&)> walk = [&](Value& v) {
    // The visitor sees a value before its nested ones.
    visit(v);
    for (Value& item : v.items) walk(item);
    for (FieldValue& m : v.members) walk(m.value);
  };
  for (ComponentData& c : object.components)
    for (FieldValue& f : c.fields) walk(f.value);
}

std::string ObjectPath(const SceneData& data, size_t index) {
  std::string path = data.objects[index].name;
  // Climbs to the root, putting each name in front: "Door" becomes "House/Door".
  for (int p = data.objects[index].parent; p >= 0; p = data.objects[size_t(p)].parent)
    path = data.objects[size_t(p)].name + "/" + path;
  return path;
}

void ForEachValue(const ObjectData& object, const std::function<void(const Value&)>& visit) {
  ForEachValue(const_cast<ObjectData&>(object), [&](Value& v) { visit(v); });
}

}  // namespace Engine
