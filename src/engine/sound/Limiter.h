// The master limiter of the loopback mix (a device's own output has OpenAL Soft's): below
// its ceiling it passes samples untouched, so quiet mixes stay plain sums; a peak above it
// turns both ears down at once, exactly enough, and the gain recovers over a release time.
#pragma once

#include <span>

namespace Engine {

class Limiter {
 public:
  static constexpr float kCeiling = 0.891f;  // -1 dBFS

  explicit Limiter(int sampleRate);
  // Limits interleaved samples of `channels` ears in place.
  void Process(std::span<float> samples, int channels);
  float Gain() const { return gain_; }

 private:
  float recovery_;  // the gain's rise per sample frame
  float gain_ = 1;
};

}  // namespace Engine
