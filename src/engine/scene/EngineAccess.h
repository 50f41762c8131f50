// The runtime's view of the private lifecycle state of objects and components.
#pragma once

#include "platform/Scene.h"

#include <string>
#include <typeinfo>

namespace Engine {
// A C++ type as its source spells it ("Gravemoor::DoorScript"), for messages.
std::string ReadableTypeName(const std::type_info& type);
}  // namespace Engine

namespace Platform {

// Holds no state of its own. Most accessors return references to the private fields, so the same
// call reads and writes, as in Awoken(c) = true, and a write runs no callback or check.
struct EngineAccess {
  static bool& Awoken(Component& c) { return c.awoken_; }
  static bool& EnabledNotified(Component& c) { return c.enabledNotified_; }
  static bool& Destroying(Component& c) { return c.destroying_; }
  // Only the addresses are kept, so the owner and the type record must outlive the component.
  static void SetOwner(Component& c, GameObject& owner, const TypeInfo& type) {
    c.owner_ = &owner;
    c.type_ = &type;
  }
  static bool& Started(Behaviour& b) { return b.started_; }
  static bool& StartQueued(Behaviour& b) { return b.startQueued_; }
  // The list number indexes the slots unchecked.
  static int& TickSlot(Behaviour& b, int list) { return b.tickSlot_[list]; }
  static bool& Live(GameObject& o) { return o.live_; }
  static bool& Destroying(GameObject& o) { return o.destroying_; }
  static bool& ActiveInHierarchy(GameObject& o) { return o.activeInHierarchy_; }
  static std::vector<std::unique_ptr<Component>>& Components(GameObject& o) { return o.components_; }
  static void SetTransform(GameObject& o, Transform& t) { o.transform_ = &t; }
  // Changing the parent does not touch any list of children; the caller must update both sides.
  static Transform*& Parent(Transform& t) { return t.parent_; }
  static std::vector<Transform*>& Children(Transform& t) { return t.children_; }
  // The caller receives a raw pointer and has to take ownership.
  static GameObject* NewObject() { return new GameObject(); }
};

}  // namespace Platform
