/*
 * Finds the floor box holding a point by testing each one; where boxes overlap, the first found
 * wins.
 */
#include "player/CreakingFloor.h"

#include <cmath>

using namespace Platform;

namespace Gravemoor {

const CreakingFloor* CreakingFloor::Under(Vector3 feet) {
  for (const CreakingFloor* floor : FindObjectsOfType<CreakingFloor>()) {
    Vector3 local = floor->transform().InverseTransformPoint(feet);
    // Half the size each way: by default 1 sideways and 0.25 up or down.
    if (std::fabs(local.x) <= std::fabs(floor->size.x) / 2 && std::fabs(local.y) <= std::fabs(floor->size.y) / 2 &&
        std::fabs(local.z) <= std::fabs(floor->size.z) / 2)
      return floor;
  }
  return nullptr;
}

}  // namespace Gravemoor
