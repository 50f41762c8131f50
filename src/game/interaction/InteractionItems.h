// The kinds of item the interaction feature owns: the keys and medical kits the player keeps,
// the repair held to its end, and the item that does nothing.
#pragma once

#include "interaction/ItemKind.h"

namespace Gravemoor {

struct KeyItem final : ItemKind {
  void Act(ItemScript& item) const override;
};

struct MedKitItem final : ItemKind {
  void Act(ItemScript& item) const override;
};

// An ItemToMaintain: its hold has run to the end.
struct RepairItem final : ItemKind {
  void Act(ItemScript& item) const override;
};

struct NoneItem final : ItemKind {
  void Act(ItemScript&) const override {}
};

}  // namespace Gravemoor
