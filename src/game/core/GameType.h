// How the player dies in a level; shared by the whole game.
#pragma once

#include "platform/Reflection.h"

namespace Gravemoor {

enum class GameType { DieWhenYouAreCaught = 0, DieWhenYourHealthIsRunOut = 1 };

inline const Platform::EnumInfo& Describe(GameType) {
  static const Platform::EnumInfo info{"GameType", {{"DieWhenYouAreCaught", 0}, {"DieWhenYourHealthIsRunOut", 1}}};
  return info;
}

}  // namespace Gravemoor
