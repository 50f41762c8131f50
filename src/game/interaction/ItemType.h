// The kind of an interactable item: it selects what ItemScript::Interact does with it.
#pragma once

#include "platform/Reflection.h"

namespace Gravemoor {

// The numbers are written out and repeated by hand in Describe, so a new kind needs the same name
// and number in both. Zero is Door, not None, so a zeroed value names a real kind.
enum class ItemType {
  Door = 0,
  Flashlight = 1,
  Key = 2,
  Note = 3,
  Cabinet = 4,
  Ladder = 5,
  WoodToBreak = 6,
  LadderPuttingArea = 7,
  Chest = 8,
  None = 9,
  Drawer = 10,
  Box = 11,
  MedKit = 12,
  Pistol = 13,
  PistolAmmo = 14,
  BaseBallStick = 15,
  Bed = 16,
  ItemToMaintain = 17,
};

// The argument's value is unused; its type alone picks this overload.
inline const Platform::EnumInfo& Describe(ItemType) {
  static const Platform::EnumInfo info{
      "ItemType",
      {{"Door", 0}, {"Flashlight", 1}, {"Key", 2}, {"Note", 3}, {"Cabinet", 4}, {"Ladder", 5},
       {"WoodToBreak", 6}, {"LadderPuttingArea", 7}, {"Chest", 8}, {"None", 9}, {"Drawer", 10},
       {"Box", 11}, {"MedKit", 12}, {"Pistol", 13}, {"PistolAmmo", 14}, {"BaseBallStick", 15},
       {"Bed", 16}, {"ItemToMaintain", 17}}};
  return info;
}

}  // namespace Gravemoor
