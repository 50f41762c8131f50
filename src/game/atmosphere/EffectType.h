// What a scripted entrance does to its props.
#pragma once

#include "platform/Reflection.h"

namespace Gravemoor {

enum class EffectType { Animation = 0, ObjectFall = 1, Explosion = 2 };

inline const Platform::EnumInfo& Describe(EffectType) {
  static const Platform::EnumInfo e{"EffectType", {{"Animation", 0}, {"ObjectFall", 1}, {"Explosion", 2}}};
  return e;
}

}  // namespace Gravemoor
