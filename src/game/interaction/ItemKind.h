// What one kind of item (an ItemType) is to the player: the prompt its volume shows, what a
// press on it does, and what the level must give it to act (its needs, core/Requirements.h).
// Each feature registers the kinds it owns next to its component kinds, one line each:
//   RegisterItemKind<DoorItem>(ItemType::Door, {OnItsObject<DoorScript>()});
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Requirements.h"
#include "interaction/ItemType.h"

namespace Gravemoor {

class ItemScript;

class ItemKind {
 public:
  virtual ~ItemKind() = default;
  // The first of its needs that the item lacks, in the words of a level's author ("a
  // DoorScript on its object (a Door)"), or "" when it can act; at run time, or in the file.
  std::string Missing(const ItemScript& item) const;
  std::string MissingInFile(const ComponentInFile& item) const;
  // The verb's prompt, unless the kind knows better.
  virtual std::string Prompt(const ItemScript& item) const;
  // A press that the inventory and the half-second limit have let through.
  virtual void Act(ItemScript& item) const = 0;

  ItemType type = ItemType::None;
  std::vector<Need> needs;
};

// Replaces the kind registered for the type, if any; kinds live as long as the process.
void RegisterItemKind(ItemType type, std::unique_ptr<ItemKind> kind, std::vector<Need> needs);
template <class Kind>
void RegisterItemKind(ItemType type, std::vector<Need> needs = {}) {
  RegisterItemKind(type, std::make_unique<Kind>(), std::move(needs));
}
const ItemKind* FindItemKind(ItemType type);
// An ItemScript's need of what its item kind needs.
Need WhatItsKindNeeds();
// The grab heard when the player takes an item.
void PlayItemGrab();

}  // namespace Gravemoor
