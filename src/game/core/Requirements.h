// What a component kind needs from the rest of the level to work: a singleton of the level,
// a companion on its own object, one of its own references. Each kind declares its needs
// once, where its feature registers it:
//
//   DeclareNeeds<FirstPersonController>({OnItsObject<CharacterController>(), InLevel(&GameContext::manager),
//                                        UnderTouch(InLevel(&GameContext::joystick))});
//
// A component that lacks one says so, once, in the log when it starts (Require), and switches
// itself off rather than failing in the middle of play; `gravemoor --check` reports the same
// sentence from the level file, with its place.
#pragma once

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "core/GameContext.h"
#include "platform/LevelChecks.h"
#include "platform/Scene.h"

namespace Gravemoor {

// A component as the level file sets it, in the level it is part of.
struct ComponentInFile {
  const Platform::LevelView& level;
  const Platform::LevelObjectView& object;
  const Platform::LevelComponentView& component;
};

// One need: what is missing in a level author's words ("a GravemoorGameManager in the
// level"), or "" when it is met, judged on a running component or on the file.
struct Need {
  std::function<std::string(const Platform::Component&)> missing;
  std::function<std::string(const ComponentInFile&)> missingInFile;
};

// The kind's needs, in the order they are judged; a later declaration replaces them.
void DeclareNeeds(std::type_index kind, std::vector<Need> needs);
template <class K>
void DeclareNeeds(std::vector<Need> needs) {
  DeclareNeeds(std::type_index(typeid(K)), std::move(needs));
}
const std::vector<Need>& NeedsOf(const Platform::Component& component);
// The first of its kind's needs that the component lacks now, or "".
std::string FirstMissing(const Platform::Component& component);

// At Start (or Awake): false, with one line in the log for each need that is missing and the
// component switched off, when one of its kind's needs is missing.
bool Require(Platform::Behaviour& self);
// The line both say: "FirstPersonController on 'Player' needs ...; it is switched off".
std::string SwitchedOff(const Platform::Component& self, const std::string& path, const std::string& missing);

// A need that holds or fails with `what`, judged by `now` at run time and `inFile` from the file.
Need NeedOf(std::string what, std::function<bool(const Platform::Component&)> now,
            std::function<bool(const ComponentInFile&)> inFile);

namespace NeedDetail {
// Kinds are named when a need is first judged, once every kind is registered.
Need Named(std::function<std::string()> what, std::function<bool(const Platform::Component&)> now,
           std::function<bool(const ComponentInFile&)> inFile);
std::string InTheLevel(const std::type_info& kind);
std::string OnItsObject(const std::vector<const std::type_info*>& kinds, const char* where);
bool HasOneOf(const Platform::LevelObjectView& object, const std::vector<bool (*)(const Platform::Component&)>& tests);
bool TreeHas(const ComponentInFile& spot, bool (*test)(const Platform::Component&));
bool IsTemplate(const ComponentInFile& spot);
}  // namespace NeedDetail

// One of the level's shared objects (GameContext.h), "a T in the level". A template read on
// its own cannot tell, so the check leaves it to the level that places it.
template <class T>
Need InLevel(Platform::Handle<T> GameContext::*slot) {
  return NeedDetail::Named(
      [] { return NeedDetail::InTheLevel(typeid(T)); }, [slot](const Platform::Component&) { return bool(Game().*slot); },
      [](const ComponentInFile& spot) { return NeedDetail::IsTemplate(spot) || !spot.level.ObjectsWith<T>().empty(); });
}

// A component of one of the kinds Ts on the component's own object.
template <class... Ts>
Need OnItsObject() {
  return NeedDetail::Named(
      [] { return NeedDetail::OnItsObject({&typeid(Ts)...}, "on its object"); },
      [](const Platform::Component& self) { return ((self.GetComponent<Ts>() != nullptr) || ...); },
      [](const ComponentInFile& spot) { return NeedDetail::HasOneOf(spot.object, {&Platform::IsA<Ts>...}); });
}

// A T on its own object or on one below it.
template <class T>
Need InItsTree() {
  return NeedDetail::Named(
      [] { return NeedDetail::OnItsObject({&typeid(T)}, "on its object or its children"); },
      [](const Platform::Component& self) { return self.GetComponentInChildren<T>() != nullptr; },
      [](const ComponentInFile& spot) { return NeedDetail::TreeHas(spot, &Platform::IsA<T>); });
}

// One of its own reference fields, "its field".
Need Its(const char* field);
// A reference field of the level's player (HeroPlayerScript), "the player's field"; a level
// without a player is said by its own need.
Need ThePlayers(const char* field);
// A need that holds only under the touch scheme ("... for the touch scheme"). The check
// asks it of every level with a game manager: any such level may be played on a phone.
Need UnderTouch(Need need);

// A need that holds only when the component's own values pass `when`; K is its kind.
template <class K>
Need When(bool (*when)(const K&), Need need) {
  return {[when, now = need.missing](const Platform::Component& self) {
            return when(static_cast<const K&>(self)) ? now(self) : std::string();
          },
          [when, inFile = need.missingInFile](const ComponentInFile& spot) {
            return when(static_cast<const K&>(*spot.component.values)) ? inFile(spot) : std::string();
          }};
}

}  // namespace Gravemoor
