/*
 * Keeps a table from each component class to the needs declared for it, and judges a need either
 * on a running component or on the values a level file gives. Both ways answer alike: an empty
 * string when the need is met, otherwise words for what is missing. Require takes the first way as
 * a component starts, while the level check gets the same list through NeedsOf and takes the
 * second. A class must be declared before it is judged, since one with no entry counts as needing
 * nothing.
 */
#include "core/Requirements.h"

#include <map>

#include "core/GravemoorGameManager.h"
#include "player/HeroPlayerScript.h"

using namespace Platform;

namespace Gravemoor {

namespace {

// Built on the first call, so a declaration that runs during static initialisation still finds a
// working table.
std::map<std::type_index, std::vector<Need>>& Declared() {
  static std::map<std::type_index, std::vector<Need>> needs;
  return needs;
}

// An unregistered class falls back to the compiler's own spelling of its name.
std::string KindName(const std::type_info& kind) {
  const TypeInfo* info = RegisteredType(kind);
  return info ? info->name : kind.name();
}

// The file's detached copies belong to no object, so they are looked up by their class.
const FieldInfo* FieldOf(const Component& component, const char* name) {
  // typeid on the reference gives the object's actual class, so fields of a derived kind are found
  // through a plain Component.
  const TypeInfo* info = RegisteredType(typeid(component));
  return info ? info->FindField(name) : nullptr;
}

// Only capitals count as vowels: "AudioManager" gets "an", "GameCanvas" gets "a".
std::string WithArticle(const std::string& name) {
  bool vowel = !name.empty() && std::string("AEIOU").find(name[0]) != std::string::npos;
  return (vowel ? "an " : "a ") + name;
}

bool IsReference(const FieldInfo& field) {
  return field.type->kind == FieldKind::ObjectRef || field.type->kind == FieldKind::ComponentRef;
}

// Whether a reference field of a running component has a target.
bool HasTarget(const Component& self, const char* name) {
  // An unknown name or a property counts as having no target, so a misspelt field shows up as a
  // missing need.
  const FieldInfo* field = FieldOf(self, name);
  if (!field || field->IsProperty()) return false;
  void* address = field->address(const_cast<Component*>(&self));
  switch (field->type->kind) {
    case FieldKind::Asset: return bool(field->type->getAsset(address));
    case FieldKind::ComponentRef: return field->type->getComponent(address) != nullptr;
    case FieldKind::ObjectRef: return bool(*static_cast<Handle<GameObject>*>(address));
    // A plain value has nothing to point at, so it passes.
    default: return true;
  }
}

// Whether the file gives a reference field of a component a target.
bool SetsTarget(const LevelComponentView& component, const char* name) {
  const FieldInfo* field = FieldOf(*component.values, name);
  // A reference must lead to at least one object. Other fields, assets among them, only have to be
  // set in the file.
  if (field && IsReference(*field)) return !component.Targets(name).empty();
  return component.IsSet(name);
}

}  // namespace

// NeedsOf hands out references into this table, so a kind must not be declared again while its
// needs are being looped over.
void DeclareNeeds(std::type_index kind, std::vector<Need> needs) { Declared()[kind] = std::move(needs); }

// Looks up the exact class: needs declared for a base class do not reach the classes derived from
// it.
const std::vector<Need>& NeedsOf(const Component& component) {
  static const std::vector<Need> none;
  auto found = Declared().find(std::type_index(typeid(component)));
  return found == Declared().end() ? none : found->second;
}

// Stops at the first unmet need and changes nothing, unlike Require, which logs them all and
// switches the component off.
std::string FirstMissing(const Component& component) {
  for (const Need& need : NeedsOf(component))
    if (std::string missing = need.missing(component); !missing.empty()) return missing;
  return "";
}

std::string SwitchedOff(const Component& self, const std::string& path, const std::string& missing) {
  return KindName(typeid(self)) + " on '" + path + "' needs " + missing + "; it is switched off";
}

bool Require(Behaviour& self) {
  bool met = true;
  for (const Need& need : NeedsOf(self)) {
    std::string missing = need.missing(self);
    if (missing.empty()) continue;
    Log::Error(SwitchedOff(self, self.gameObject().Path(), missing));
    met = false;
  }
  // Waits until the loop is done, so one start names everything that is missing and each need is
  // judged before the component is switched off.
  if (!met) self.SetEnabled(false);
  return met;
}

Need NeedOf(std::string what, std::function<bool(const Component&)> now, std::function<bool(const ComponentInFile&)> inFile) {
  return NeedDetail::Named([what] { return what; }, std::move(now), std::move(inFile));
}

namespace NeedDetail {

Need Named(std::function<std::string()> what, std::function<bool(const Component&)> now,
           std::function<bool(const ComponentInFile&)> inFile) {
  // The name is worked out only when a test fails, which leaves time for the kinds to be
  // registered after the need is declared.
  return {[what, now](const Component& self) { return now(self) ? std::string() : what(); },
          [what, inFile](const ComponentInFile& spot) { return inFile(spot) ? std::string() : what(); }};
}

std::string InTheLevel(const std::type_info& kind) { return WithArticle(KindName(kind)) + " in the level"; }

std::string OnItsObject(const std::vector<const std::type_info*>& kinds, const char* where) {
  std::string names;
  // Two kinds read as "a GameCanvas or an AudioManager on its object".
  for (size_t i = 0; i < kinds.size(); ++i) names += (i ? " or " : "") + WithArticle(KindName(*kinds[i]));
  return names + " " + where;
}

bool HasOneOf(const LevelObjectView& object, const std::vector<bool (*)(const Component&)>& tests) {
  for (const auto& c : object.components)
    for (auto test : tests)
      if (test(*c.values)) return true;
  return false;
}

// Parents come before their children in the file, so the tree is the object and the run of
// objects after it that descend from it.
bool TreeHas(const ComponentInFile& spot, bool (*test)(const Component&)) {
  const int root = spot.level.IndexOf(spot.object);
  for (size_t i = size_t(root); i < spot.level.objects.size(); ++i) {
    // Climbs until the index is no longer past the root. With root 4, object 6 under 5 under 4
    // ends at 4 and is tested; object 7 under 2 ends at 2 and is passed over. Parents have lower
    // indices than their children, so the climb ends.
    int at = int(i);
    while (at > root) at = spot.level.objects[size_t(at)].parent;
    if (at == root && HasOneOf(spot.level.objects[i], {test})) return true;
  }
  return false;
}

bool IsTemplate(const ComponentInFile& spot) { return spot.level.isTemplate; }

}  // namespace NeedDetail

// The tests keep the pointer, not a copy of the text, so `field` must outlive the need, as a
// string literal does.
Need Its(const char* field) {
  return NeedOf(
      std::string("its ") + field, [field](const Component& self) { return HasTarget(self, field); },
      [field](const ComponentInFile& spot) { return SetsTarget(spot.component, field); });
}

Need ThePlayers(const char* field) {
  return NeedOf(
      std::string("the player's ") + field,
      [field](const Component&) { return !Game().player || HasTarget(*Game().player, field); },
      [field](const ComponentInFile& spot) {
        // Returns on the first pass, so only the first player in the file is judged; with none the
        // need counts as met, as it does at run time.
        for (const auto* player : spot.level.ObjectsWith<HeroPlayerScript>())
          return SetsTarget(*player->Find<HeroPlayerScript>(), field);
        return true;
      });
}

// Wraps both tests of another need. The suffix goes only onto a non-empty answer, because adding
// it to an empty one would turn a met need into a missing one.
Need UnderTouch(Need need) {
  return {[now = need.missing](const Component& self) {
            std::string missing = GravemoorGameManager::TouchControls() ? now(self) : "";
            return missing.empty() ? missing : missing + " for the touch scheme";
          },
          [inFile = need.missingInFile](const ComponentInFile& spot) {
            // The scheme is the game manager's: a level without one has none.
            bool managed = !spot.level.ObjectsWith<GravemoorGameManager>().empty();
            std::string missing = managed ? inFile(spot) : "";
            return missing.empty() ? missing : missing + " for the touch scheme";
          }};
}

}  // namespace Gravemoor
