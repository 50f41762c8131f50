/*
 * Keeps the registered kinds and looks them up by name or type, and their fields and methods by
 * name; event hooks use this to turn stored names into calls. Insert collects faults instead of
 * throwing, so one run through the registrations can report them together. The lookups are linear
 * walks that return null when nothing matches.
 */
#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/scene/EngineAccess.h"
#include "platform/Scene.h"

namespace Engine {
std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : type.name();
}
}  // namespace Engine

namespace Platform {

namespace {
bool IsNumber(const FieldType& t) {
  // Looks through lists of any depth, so a list of lists of floats counts as numbers.
  return t.kind == FieldKind::Int || t.kind == FieldKind::Float ||
         (t.kind == FieldKind::List && IsNumber(*t.element));
}
bool IsReference(const FieldType& t) {
  return t.kind == FieldKind::ObjectRef || t.kind == FieldKind::ComponentRef || t.kind == FieldKind::Asset;
}

// Qualifiers that cannot mean anything on their field.
void CheckQualifiers(const TypeInfo& info, std::vector<std::string>& faults) {
  for (const FieldInfo& f : info.fields) {
    std::string where = info.name + "." + f.name;
    if (f.hasRange && !IsNumber(*f.type)) faults.push_back(where + ": Range applies to numbers (and lists of them) only");
    // Written as a negated comparison so that a NaN bound is reported too.
    if (f.hasRange && !(f.min <= f.max)) faults.push_back(where + ": the range's minimum exceeds its maximum");
    if (f.required && !IsReference(*f.type))
      faults.push_back(where + ": Required applies to object, component and asset references only");
  }
}
}  // namespace

TypeRegistry& TypeRegistry::Global() {
  static TypeRegistry registry;
  return registry;
}

TypeRegistry& TypeRegistry::Insert(std::unique_ptr<TypeInfo> info) {
  const TypeInfo* byName = Find(info->name);
  const TypeInfo* byType = Find(*info->type);
  if (byName && byName == byType) return *this;  // the same registration again
  // The first registration wins; a later one that clashes by name or by type is recorded as a
  // fault and discarded.
  if (byName) {
    faults_.push_back("two kinds are registered as \"" + info->name + "\": " + Engine::ReadableTypeName(*byName->type) +
                      " and " + Engine::ReadableTypeName(*info->type));
    return *this;
  }
  if (byType) {
    faults_.push_back(Engine::ReadableTypeName(*info->type) + " is registered twice, as \"" + byType->name +
                      "\" and as \"" + info->name + "\"");
    return *this;
  }
  CheckQualifiers(*info, faults_);
  // The index is the position in types_. The world picks a kind's list of enabled components by
  // it, so entries must keep their places.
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

namespace {
std::string Describe(const EventHook::Call& call) {
  std::string target = call.target ? call.target->Path() : "(gone)";
  return target + " " + call.kind + "." + call.method;
}
}  // namespace

void EventHook::Invoke(const Argument& value) const {
  // A call or listener below may lead back to this hook. The inner firing returns at once, which
  // stops endless recursion, and the warning is given once per hook.
  if (running_) {
    if (!warnedReentry_)
      Log::Warning("event hook ", calls.empty() ? std::string("(listeners)") : Describe(calls.front()),
                   " fired itself again while running; the inner firing is skipped");
    warnedReentry_ = true;
    return;
  }
  running_ = true;
  // Clears the flag on every way out, including an exception from a call; otherwise the hook would
  // stay silent for good.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{running_};
  for (const Call& call : calls) {
    GameObject* target = call.target.Get();
    if (!target) continue;
    const TypeInfo* kind = TypeRegistry::Global().Find(call.kind);
    // Names are resolved afresh at each firing, so components added or removed since the last one
    // are taken into account.
    Component* component = kind ? target->FindComponent(kind->isInstance, GameObject::Scope::Self, true) : nullptr;
    const MethodInfo* method = component ? component->Type().FindMethod(call.method) : nullptr;
    if (!method) {
      Log::Warning("event hook: ", target->Path(), " has no ", call.kind, ".", call.method);
      continue;
    }
    // An argument stored with the call takes precedence; the fired value is passed only where none
    // was stored.
    method->call(*component, call.argument.kind == ArgKind::None ? value : call.argument);
  }
  for (auto& listener : listeners_) listener(value);
}

}  // namespace Platform
