/*
 * Refresh notes which registered kinds have ranged fields, Sweep matches those with the World's
 * per-kind lists of enabled components, and Guard clamps each value and reports it.
 */
#include "engine/scene/RangeGuard.h"

#include <algorithm>
#include <string>

using namespace Platform;

namespace Engine {

// Takes up where it stopped, so kinds registered later are added without going over the earlier
// ones again.
void RangeGuard::Refresh() {
  const auto& kinds = TypeRegistry::Global().All();
  for (; known_ < kinds.size(); ++known_) {
    Kind kind{known_, {}};
    for (const FieldInfo& f : kinds[known_]->fields)
      if (f.hasRange) kind.fields.push_back(&f);
    if (!kind.fields.empty()) ranged_.push_back(std::move(kind));
  }
}

void RangeGuard::Sweep(const std::vector<std::vector<Component*>>& enabledByKind) {
  if (known_ != TypeRegistry::Global().All().size()) Refresh();
  for (const Kind& kind : ranged_) {
    // The World grows this list only as far as the highest kind index enabled so far.
    if (kind.index >= enabledByKind.size()) continue;
    for (Component* c : enabledByKind[kind.index])
      for (const FieldInfo* f : kind.fields) Guard(*c, *f);
  }
}

namespace {
// Clamps one number in place; true when it was outside.
template <class N>
bool Clamp(N& n, const FieldInfo& f, N& was) {
  N clamped = std::clamp(n, N(f.min), N(f.max));
  if (clamped == n) return false;  // NaN compares unequal and falls through
  was = n;
  // std::clamp lets a NaN through, so it is replaced by the minimum here.
  n = clamped == clamped ? clamped : N(f.min);
  return true;
}

template <class N>
bool ClampAll(void* value, const FieldType& type, const FieldInfo& f, N& was) {
  if (type.kind != FieldKind::List) return Clamp(*static_cast<N*>(value), f, was);
  bool any = false;
  for (size_t i = 0, n = type.list.size(value); i < n; ++i) any |= Clamp(*static_cast<N*>(type.list.at(value, i)), f, was);
  return any;
}
}  // namespace

void RangeGuard::Guard(Component& c, const FieldInfo& field) {
  FieldKind number = field.type->kind == FieldKind::List ? field.type->element->kind : field.type->kind;
  std::string was;  // written only when clamped: this runs for every ranged field every frame
  bool clamped = false;
  auto guard = [&](auto zero) {
    using N = decltype(zero);
    N before{};
    // Plain fields are clamped in place. A property is read into a local and written back only if
    // it was outside, so its setter does not run on each sweep. A property that holds a list is
    // left alone.
    if (!field.IsProperty()) {
      clamped = ClampAll(field.address(&c), *field.type, field, before);
    } else if (field.type->kind != FieldKind::List) {
      N value{};
      field.get(&c, &value);
      if ((clamped = Clamp(value, field, before))) field.set(&c, &value);
    }
    if (clamped) was = Concat(before);
  };
  if (number == FieldKind::Float) guard(float{});
  else guard(int{});
  // Keyed by field and not by component, so many components breaking the same range give one line.
  // Their values are still clamped.
  if (!clamped || !told_.insert(&field).second) return;
  Log::Warning(c.gameObject().Path(), ": ", c.Type().name, ".", field.name, " was set to ", was,
               " by code, outside its range ", field.min, "..", field.max, ": clamped (said once for this field)");
}

}  // namespace Engine
