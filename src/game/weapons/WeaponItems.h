// The kinds of item the weapons feature owns: the flashlight, the pistol and its
// ammunition, and the bat. Taking the pistol or the bat makes it the weapon in hand.
#pragma once

#include "interaction/ItemKind.h"

namespace Gravemoor {

struct FlashlightItem final : ItemKind {
  void Act(ItemScript& item) const override;
};

struct PistolItem final : ItemKind {
  void Act(ItemScript& item) const override;
};

struct PistolAmmoItem final : ItemKind {
  void Act(ItemScript& item) const override;
};

// The BaseBallStick.
struct BatItem final : ItemKind {
  void Act(ItemScript& item) const override;
};

}  // namespace Gravemoor
