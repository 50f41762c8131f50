// Which axes an on-screen control follows; tested bitwise (bit 0 horizontal, bit 1 vertical).
#pragma once

#include "platform/Reflection.h"

namespace Gravemoor {

enum class ControlMovementDirection { Horizontal = 1, Vertical = 2, Both = 3 };

inline const Platform::EnumInfo& Describe(ControlMovementDirection) {
  static const Platform::EnumInfo info{"ControlMovementDirection", {{"Horizontal", 1}, {"Vertical", 2}, {"Both", 3}}};
  return info;
}

}  // namespace Gravemoor
