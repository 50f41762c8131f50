/*
 * Holds one gain across calls and applies it to all channels of a frame, so the stereo balance is
 * kept.
 */
#include "engine/sound/Limiter.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr float kReleaseSeconds = 0.2f;  // from full reduction back to no reduction
}

Limiter::Limiter(int sampleRate) : recovery_(1.0f / (kReleaseSeconds * float(sampleRate))) {}

void Limiter::Process(std::span<float> samples, int channels) {
  for (size_t frame = 0; frame + size_t(channels) <= samples.size(); frame += size_t(channels)) {
    float peak = 0;
    for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(samples[frame + size_t(c)]));
    gain_ = std::min(1.0f, gain_ + recovery_);
    // Checked after the recovery step, so this frame already meets the ceiling: a peak of 1.782
    // sets the gain to 0.5.
    if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
    if (gain_ < 1)
      for (int c = 0; c < channels; ++c) samples[frame + size_t(c)] *= gain_;
  }
}

}  // namespace Engine
