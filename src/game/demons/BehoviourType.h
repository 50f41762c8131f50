// The states of a demon's behaviour (DemonScript).
#pragma once

#include "platform/Reflection.h"

namespace Gravemoor {

// Names the states a demon can be in and gives reflection the same list as a table; the pairs are
// written out by hand, so a state added or renumbered must change in both.
enum class BehoviourType { Patrolling = 0, Idle = 1, Attacking = 2, Dead = 3, GettingHit = 4, Chasing = 5, WakingUp = 6 };

inline const Platform::EnumInfo& Describe(BehoviourType) {
  static const Platform::EnumInfo info{"BehoviourType",
                                       {{"Patrolling", 0}, {"Idle", 1}, {"Attacking", 2}, {"Dead", 3},
                                        {"GettingHit", 4}, {"Chasing", 5}, {"WakingUp", 6}}};
  return info;
}

}  // namespace Gravemoor
