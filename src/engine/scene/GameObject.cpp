/*
 * Manages an object's components and answers searches for components and objects. Changes of state
 * are passed to the current world, which runs the lifecycle callbacks, so AddComponent and
 * SetActive may call into behaviours before they return. The component searches share four
 * helpers: two look at a single object and two walk down a subtree, and each pair has one that
 * stops at the first match and one that gathers them all. Components already being destroyed are
 * left out.
 */
#include <algorithm>
#include <stdexcept>

#include "engine/scene/EngineAccess.h"
#include "engine/scene/World.h"

namespace Platform {

GameObject::GameObject() = default;

GameObject::~GameObject() {
  // Components go before the transform they may still look at.
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // The flag changes before the world is told, since ActiveChanged works out the new state from
  // it.
  activeSelf_ = active;
  Engine::World::Current().ActiveChanged(*this);
}

std::string GameObject::Path() const {
  std::string path = name_;
  // Each ancestor's name goes in front, so Hand under Arm under Body gives Body/Arm/Hand.
  for (Transform* t = transform_->Parent(); t; t = t->Parent()) path = t->gameObject().Name() + "/" + path;
  return path;
}

Component& GameObject::AddComponent(const std::type_info& kind) {
  const TypeInfo* info = RegisteredType(kind);
  if (!info)
    throw std::logic_error(Path() + ": AddComponent of " + Engine::ReadableTypeName(kind) +
                           ", a kind that is not registered (add it to the registration list)");
  return AddComponent(*info);
}

Component& GameObject::AddComponent(const TypeInfo& kind) {
  if (!kind.create) throw std::logic_error(Path() + ": " + kind.name + " cannot be created on its own");
  std::unique_ptr<Component> component = kind.create();
  Component& ref = *component;
  // Owner and kind must be set before the world hears of the component, because ComponentAdded
  // reads them and may run Awake and OnEnable at once.
  EngineAccess::SetOwner(ref, *this, kind);
  components_.push_back(std::move(component));
  Engine::World::Current().ComponentAdded(ref);
  return ref;
}

namespace {
bool Visible(const GameObject& o, bool includeInactive) { return includeInactive || o.ActiveInHierarchy(); }

Component* FirstOn(const GameObject& o, ComponentMatch match) {
  for (auto& c : o.Components())
    if (match(*c) && !EngineAccess::Destroying(*c)) return c.get();
  return nullptr;
}

void AllOn(const GameObject& o, ComponentMatch match, std::vector<Component*>& out) {
  for (auto& c : o.Components())
    if (match(*c) && !EngineAccess::Destroying(*c)) out.push_back(c.get());
}

Component* FirstBelow(const GameObject& o, ComponentMatch match, bool includeInactive) {
  // An inactive object hides its whole subtree here, so the walk need not go further down.
  if (!Visible(o, includeInactive)) return nullptr;
  if (Component* c = FirstOn(o, match)) return c;
  for (Transform* child : o.transform().Children())
    if (Component* c = FirstBelow(child->gameObject(), match, includeInactive)) return c;
  return nullptr;
}

void AllBelow(const GameObject& o, ComponentMatch match, bool includeInactive, std::vector<Component*>& out) {
  if (!Visible(o, includeInactive)) return;
  AllOn(o, match, out);
  for (Transform* child : o.transform().Children()) AllBelow(child->gameObject(), match, includeInactive, out);
}
}  // namespace

Component* GameObject::FindComponent(ComponentMatch match, Scope scope, bool includeInactive) const {
  switch (scope) {
    case Scope::Self: return FirstOn(*this, match);
    case Scope::Children: return FirstBelow(*this, match, includeInactive);
    case Scope::Parents:
      // Starts at this object itself. Unlike the walk down, the climb passes over an inactive
      // object and goes on to its parent.
      for (const Transform* t = transform_; t; t = t->Parent())
        if (Visible(t->gameObject(), includeInactive))
          if (Component* c = FirstOn(t->gameObject(), match)) return c;
      return nullptr;
  }
  return nullptr;
}

void GameObject::FindComponents(ComponentMatch match, Scope scope, bool includeInactive,
                                std::vector<Component*>& out) const {
  switch (scope) {
    case Scope::Self: AllOn(*this, match, out); break;
    case Scope::Children: AllBelow(*this, match, includeInactive, out); break;
    case Scope::Parents:
      for (const Transform* t = transform_; t; t = t->Parent())
        if (Visible(t->gameObject(), includeInactive)) AllOn(t->gameObject(), match, out);
      break;
  }
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
  return Engine::World::Current().CreateObject(std::move(name), parent);
}

namespace {
// The first active object for which `match` holds, in hierarchy order.
GameObject* FirstActive(const std::function<bool(const GameObject&)>& match) {
  GameObject* found = nullptr;
  Engine::World::Current().ForEachObject([&](GameObject& o) {
    // Returning false keeps the walk out of this object's children; once something is found, each
    // later visit ends here.
    if (found || !o.ActiveInHierarchy()) return false;
    if (match(o)) found = &o;
    return !found;
  });
  return found;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
  size_t slash = name.find('/');
  if (slash == std::string_view::npos) return FirstActive([&](const GameObject& o) { return o.Name() == name; });
  // Only the first active object with the leading name is tried: for Door/Handle, if the first
  // Door has no Handle, the result is null even when a later Door has one.
  GameObject* root = FirstActive([&](const GameObject& o) { return o.Name() == name.substr(0, slash); });
  Transform* t = root ? root->transform().Find(name.substr(slash + 1)) : nullptr;
  // The walk along the path ignores activity, so the object it reaches is checked here.
  return t && t->gameObject().ActiveInHierarchy() ? &t->gameObject() : nullptr;
}

std::vector<Component*> FindComponentsOfKind(ComponentMatch match, bool includeInactive) {
  std::vector<Component*> out;
  for (Transform* root : Engine::World::Current().RootTransforms())
    root->gameObject().FindComponents(match, GameObject::Scope::Children, includeInactive, out);
  return out;
}

void Destroy(Object& object, float delay) { Engine::World::Current().Destroy(object, delay); }

}  // namespace Platform
