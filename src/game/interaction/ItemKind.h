// What one kind of item (an ItemType) is to the player: the prompt its volume shows, what a
// press on it does, and what the level must give it to act. Each feature registers the
// kinds it owns next to its component kinds, one line each:
//   RegisterItemKind<DoorItem>(ItemType::Door);
#pragma once

#include <memory>
#include <string>

#include "interaction/ItemType.h"

namespace Gravemoor {

class ItemScript;

class ItemKind {
 public:
  virtual ~ItemKind() = default;
  // What the item lacks, in the words of a level's author ("a DoorScript on its object (a
  // Door)"), or nullptr when it can act.
  virtual const char* Missing(const ItemScript&) const { return nullptr; }
  // The verb's prompt, unless the kind knows better.
  virtual std::string Prompt(const ItemScript& item) const;
  // A press that the inventory and the half-second limit have let through.
  virtual void Act(ItemScript& item) const = 0;
};

// Replaces the kind registered for the type, if any; kinds live as long as the process.
void RegisterItemKind(ItemType type, std::unique_ptr<ItemKind> kind);
template <class Kind>
void RegisterItemKind(ItemType type) {
  RegisterItemKind(type, std::make_unique<Kind>());
}
const ItemKind* FindItemKind(ItemType type);

// What a kind's Missing says when the item's object lacks the companion T.
template <class T, class Item>
const char* Needs(const Item& item, const char* what) {
  return item.template GetComponent<T>() ? nullptr : what;
}
// The grab heard when the player takes an item.
void PlayItemGrab();

}  // namespace Gravemoor
