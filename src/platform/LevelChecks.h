// Checks of a level that `gravemoor --check LEVEL` runs besides the runtime's own (state
// fields set, values out of range, required references unset). The game adds its own rules
// ("one game manager per level") in src/game/LevelRules.cpp. The same checks run again each
// time a level starts, and their faults go to the log as warnings:
//
//   Platform::AddLevelCheck("one game manager", [](const Platform::LevelView& level, auto& faults) {
//     auto managers = level.ObjectsWith<GravemoorGameManager>();
//     if (managers.size() > 1) faults.push_back(managers[1]->where + ": a second GravemoorGameManager");
//   });
//
// A check sees the level as its file sets it, templates copied in, and nothing runs: each
// component is a detached copy (no object, no lifecycle) that holds the file's values
// except references, which stay empty; ask `IsSet` whether the file sets a reference, and
// `Targets` which objects of the level it points at.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Scene.h"

namespace Platform {

// One reference the file sets: the field it is in and the object it points at (its index in
// LevelView::objects). A list of references gives one entry per item, in order.
struct LevelReference {
  std::string field;
  int object = -1;  // -1 for none
};

struct LevelComponentView {
  const Component* values = nullptr;  // detached: read its fields, call nothing that needs an object
  std::string where;                  // file and JSON pointer of the component
  std::vector<std::string> setFields;  // the fields the file sets, references included
  std::vector<LevelReference> references;
  bool IsSet(std::string_view field) const {
    for (const auto& f : setFields)
      if (f == field) return true;
    return false;
  }
  // The objects a reference field points at, in the file's order (a component reference
  // gives its component's object).
  std::vector<int> Targets(std::string_view field) const {
    std::vector<int> out;
    for (const auto& r : references)
      if (r.field == field && r.object >= 0) out.push_back(r.object);
    return out;
  }
};

struct LevelObjectView {
  std::string path;   // "House/Door"
  std::string where;  // file and JSON pointer of the object
  std::string tag;
  int parent = -1;    // index in LevelView::objects, -1 for a root
  // The transform the file gives, relative to the parent.
  Vector3 position;
  Quaternion rotation = Quaternion::Identity();
  Vector3 scale = Vector3::One();
  std::vector<LevelComponentView> components;

  // The first component of kind T (or derived from it), or null.
  template <class T>
  const LevelComponentView* Find() const {
    for (const auto& c : components)
      if (IsA<T>(*c.values)) return &c;
    return nullptr;
  }
};

struct LevelView {
  std::string file;
  // A template read on its own, not a level: what else a level that places it holds is unknown.
  bool isTemplate = false;
  // Read as the level starts rather than by `gravemoor --check`: what components judge for
  // themselves when they start need not be said twice.
  bool starting = false;
  std::vector<LevelObjectView> objects;  // parents before their children
  std::vector<std::unique_ptr<Component>> storage;

  int IndexOf(const LevelObjectView& object) const { return int(&object - objects.data()); }
  // Where a point of an object's own space lies in the level, through its parents.
  Vector3 LevelPoint(const LevelObjectView& object, Vector3 local) const {
    for (const LevelObjectView* o = &object; o; o = o->parent >= 0 ? &objects[size_t(o->parent)] : nullptr)
      local = o->position + o->rotation * Vector3::Scale(local, o->scale);
    return local;
  }

  template <class T>
  std::vector<const LevelObjectView*> ObjectsWith() const {
    std::vector<const LevelObjectView*> out;
    for (const auto& o : objects)
      if (o.Find<T>()) out.push_back(&o);
    return out;
  }
};

// Appends one message per fault, each starting with the file and place ("where").
using LevelCheck = std::function<void(const LevelView& level, std::vector<std::string>& faults)>;

// Adds a check under a short name (shown when it throws); a name already added is replaced.
void AddLevelCheck(std::string name, LevelCheck check);

}  // namespace Platform
