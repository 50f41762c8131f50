// The kinds of item the furniture feature owns: what opens (doors, cabinets, drawers,
// chests), what hides the player, boxes, notes, ladders and their places, and the planks
// to knock down. Most hand the press to their own component beside the ItemScript.
#pragma once

#include <string>

#include "interaction/ItemKind.h"

namespace Gravemoor {

struct DoorItem final : ItemKind {
  std::string Prompt(const ItemScript& item) const override;
  void Act(ItemScript& item) const override;
};

struct DrawerItem final : ItemKind {
  std::string Prompt(const ItemScript& item) const override;
  void Act(ItemScript& item) const override;
};

struct CabinetItem final : ItemKind {
  void Act(ItemScript& item) const override;
};

struct BoxItem final : ItemKind {
  void Act(ItemScript& item) const override;
};

struct BedItem final : ItemKind {
  void Act(ItemScript& item) const override;
};

// A chest to hide in, or a shut chest that shows its padlock.
struct ChestItem final : ItemKind {
  void Act(ItemScript& item) const override;
};

// Read, or put back when it is being read.
struct NoteItem final : ItemKind {
  void Act(ItemScript& item) const override;
};

// Picked up and carried in view until it is put at a ladder place.
struct LadderItem final : ItemKind {
  void Act(ItemScript& item) const override;
};

struct LadderPlaceItem final : ItemKind {
  void Act(ItemScript& item) const override;
};

// A plank (WoodToBreak): knocked down, it falls and goes 2 s later.
struct PlankItem final : ItemKind {
  void Act(ItemScript& item) const override;
};

}  // namespace Gravemoor
