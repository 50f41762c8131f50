// A demon's body and animation set: crawling, walking upright, or either, chosen at start.
#pragma once

#include "platform/Reflection.h"

namespace Gravemoor {

enum class EnemyType { Crawling = 0, Walking = 1, Random = 2 };

inline const Platform::EnumInfo& Describe(EnemyType) {
  static const Platform::EnumInfo info{"EnemyType", {{"Crawling", 0}, {"Walking", 1}, {"Random", 2}}};
  return info;
}

}  // namespace Gravemoor
