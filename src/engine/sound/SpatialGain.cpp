/*
 * Turns a source's distance and roll-off settings into a volume factor, pulled back towards 1 as
 * its spatial blend falls.
 */
#include "engine/sound/SpatialGain.h"

#include <algorithm>

namespace Engine {

float RolloffGain(Platform::AudioRolloffMode mode, float minDistance, float maxDistance, float distance) {
  float near = std::max(minDistance, 1e-3f);
  float far = std::max(maxDistance, near);
  if (distance <= near) return 1;
  // With a minimum of 2 and a maximum of 10, distance 6 gives 2 / 6 = 0.33 logarithmic and 1 - 4 /
  // 8 = 0.5 linear.
  float d = std::min(distance, far);
  if (mode == Platform::AudioRolloffMode::Logarithmic) return near / d;
  return far > near ? 1 - (d - near) / (far - near) : 0.0f;
}

float SpatialGain(const Platform::AudioSource& source, float distance) {
  float blend = Platform::Mathf::Clamp01(source.spatialBlend);
  if (blend == 0) return 1;
  float rolloff = RolloffGain(source.rolloff, source.minDistance, source.maxDistance, distance);
  return Platform::Mathf::LerpUnclamped(1, rolloff, blend);
}

}  // namespace Engine
