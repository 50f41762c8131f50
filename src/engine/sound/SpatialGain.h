// How loud a source is heard at a distance from the listener, before its own volume.
#pragma once

#include "platform/Sound.h"

namespace Engine {

// The 3D fall-off: 1 up to minDistance, then minDistance / distance (logarithmic) or a
// straight line down to 0 at maxDistance (linear); beyond maxDistance it falls no further.
float RolloffGain(Platform::AudioRolloffMode mode, float minDistance, float maxDistance, float distance);
// 1 for a flat source, the fall-off for a 3D one, mixed by its spatial blend in between.
float SpatialGain(const Platform::AudioSource& source, float distance);

}  // namespace Engine
