#include "platform/Scene.h"

namespace Platform {

TypeRegistry& TypeRegistry::Global() {
  static TypeRegistry registry;
  return registry;
}

TypeRegistry& TypeRegistry::Insert(std::unique_ptr<TypeInfo> info) {
  if (Find(info->name) || Find(*info->type)) return *this;  // registered once, by its first name
  info->index = types_.size();
  types_.push_back(std::move(info));
  return *this;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  for (auto& t : types_)
    if (t->name == name) return t.get();
  return nullptr;
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) const {
  for (auto& t : types_)
    if (*t->type == type) return t.get();
  return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
  for (auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

void EventHook::Invoke(const Argument& value) const {
  for (const Call& call : calls) {
    GameObject* target = call.target.Get();
    if (!target) continue;
    const TypeInfo* kind = TypeRegistry::Global().Find(call.kind);
    Component* component = kind ? target->FindComponent(kind->isInstance, GameObject::Scope::Self, true) : nullptr;
    const MethodInfo* method = component ? component->Type().FindMethod(call.method) : nullptr;
    if (!method) {
      Log::Warning("event hook: ", target->Path(), " has no ", call.kind, ".", call.method);
      continue;
    }
    method->call(*component, call.argument.kind == ArgKind::None ? value : call.argument);
  }
  for (auto& listener : listeners_) listener(value);
}

}  // namespace Platform
