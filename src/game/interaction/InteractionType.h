// The verb an interactable item offers: it selects the prompt shown in the item's volume,
// and PressAndHold alone changes the input (holding the primary button instead of E).
#pragma once

#include "platform/Reflection.h"

namespace Gravemoor {

enum class InteractionType { Grab = 0, Hide = 1, Carry = 2, Read = 3, Open = 4, PressAndHold = 5, Put = 6, KnockDown = 7 };

inline const Platform::EnumInfo& Describe(InteractionType) {
  static const Platform::EnumInfo info{"InteractionType",
                                       {{"Grab", 0}, {"Hide", 1}, {"Carry", 2}, {"Read", 3}, {"Open", 4},
                                        {"PressAndHold", 5}, {"Put", 6}, {"KnockDown", 7}}};
  return info;
}

}  // namespace Gravemoor
