/*
 * Sets the camera look's shake impulse, replacing any value still there.
 */
#include "core/GameContext.h"

#include "player/CameraLook.h"

namespace Gravemoor {

void ShakeView(float strength) {
  if (Game().look) Game().look->fCamShakeImpulse = strength;
}

}  // namespace Gravemoor
