#include "engine/level/SceneData.h"

namespace Engine {

void ForEachValue(ObjectData& object, const std::function<void(Value&)>& visit) {
  std::function<void(Value&)> walk = [&](Value& v) {
    visit(v);
    for (Value& item : v.items) walk(item);
    for (FieldValue& m : v.members) walk(m.value);
  };
  for (ComponentData& c : object.components)
    for (FieldValue& f : c.fields) walk(f.value);
}

}  // namespace Engine
