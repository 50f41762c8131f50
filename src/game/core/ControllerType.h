// The control scheme of a level: keyboard and mouse, or the on-screen touch controls.
#pragma once

#include "platform/Reflection.h"

namespace Gravemoor {

enum class ControllerType { PcAndConsole = 0, Mobile = 1 };

inline const Platform::EnumInfo& Describe(ControllerType) {
  static const Platform::EnumInfo info{"ControllerType", {{"PcAndConsole", 0}, {"Mobile", 1}}};
  return info;
}

}  // namespace Gravemoor
