// The kinds of item the weapons feature owns: the flashlight, the pistol and its
// ammunition, and the bat. Taking the pistol or the bat makes it the weapon in hand.
#pragma once

#include "interaction/ItemKind.h"

namespace Gravemoor {

struct FlashlightItem final : ItemKind {
  const char* Missing(const ItemScript& item) const override;
  void Act(ItemScript& item) const override;
};

struct PistolItem final : ItemKind {
  const char* Missing(const ItemScript& item) const override;
  void Act(ItemScript& item) const override;
};

struct PistolAmmoItem final : ItemKind {
  const char* Missing(const ItemScript& item) const override;
  void Act(ItemScript& item) const override;
};

// The BaseBallStick.
struct BatItem final : ItemKind {
  const char* Missing(const ItemScript& item) const override;
  void Act(ItemScript& item) const override;
};

}  // namespace Gravemoor
