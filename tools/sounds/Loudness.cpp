/*
 * Reduces interleaved samples to a loudness figure and a peak. Each channel runs through its own
 * fresh pair of filters, and the squared outputs are added up per frame. A running total of those
 * powers gives a block's mean from one subtraction, and two gating passes over the block means
 * decide which blocks count.
 */
#include "Loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace Loudness {

namespace {

// A second-order filter in transposed direct form II, with a0 already divided out of the
// coefficients. z1 and z2 remember earlier samples, so one instance serves one channel, fed in
// order.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0, z2 = 0;
  double Step(double x) {
    double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The two stages of the K-weighting, from their analogue prototypes at any sample rate: a
// shelf that lifts the highs as the head does, and a high-pass below the lowest notes.
std::pair<Biquad, Biquad> KWeighting(int sampleRate) {
  double k = std::tan(std::numbers::pi * 1681.974450955533 / sampleRate);
  double q = 0.7071752369554196, vh = std::pow(10.0, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1 + k / q + k * k;
  Biquad shelf{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
               2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
  k = std::tan(std::numbers::pi * 38.13547087602444 / sampleRate);
  q = 0.5003270373238773;
  a0 = 1 + k / q + k * k;
  Biquad highPass{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
  return {shelf, highPass};
}

// The K-weighted power of each frame, summed over the channels.
std::vector<double> WeightedPower(std::span<const float> samples, int channels, int sampleRate) {
  size_t frames = samples.size() / size_t(channels);
  std::vector<double> power(frames, 0.0);
  for (int c = 0; c < channels; ++c) {
    auto [shelf, highPass] = KWeighting(sampleRate);
    for (size_t i = 0; i < frames; ++i) {
      double y = highPass.Step(shelf.Step(samples[i * size_t(channels) + size_t(c)]));
      power[i] += y * y;
    }
  }
  return power;
}

double Lufs(double meanSquare) { return -0.691 + 10 * std::log10(meanSquare); }

}  // namespace

double Integrated(std::span<const float> samples, int channels, int sampleRate) {
  std::vector<double> power = WeightedPower(samples, channels, sampleRate);
  if (power.empty()) return -std::numeric_limits<double>::infinity();
  // At 48000 Hz a block is 19200 frames and a hop 4800, so neighbours overlap by three quarters.
  // The lower bound of 1 matters for clips under 4 frames, where a zero hop would loop forever.
  size_t block = std::min(power.size(), size_t(sampleRate) * 4 / 10), hop = std::max<size_t>(block / 4, 1);
  std::vector<double> prefix(power.size() + 1, 0.0);
  for (size_t i = 0; i < power.size(); ++i) prefix[i + 1] = prefix[i] + power[i];
  std::vector<double> blocks;
  for (size_t start = 0; start + block <= power.size(); start += hop)
    blocks.push_back((prefix[start + block] - prefix[start]) / double(block));
  auto gatedMean = [&](double gate) {
    double sum = 0;
    size_t n = 0;
    for (double b : blocks)
      if (b > 0 && Lufs(b) > gate) sum += b, ++n;
    return n ? sum / double(n) : 0.0;
  };
  double ungated = gatedMean(-70);
  if (ungated <= 0) return -std::numeric_limits<double>::infinity();
  // The loudest block is at least as loud as the ungated mean, so something passes a gate 10 LU
  // lower and Lufs is not handed a zero.
  double gated = gatedMean(Lufs(ungated) - 10);
  return Lufs(gated);
}

float Peak(std::span<const float> samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

}  // namespace Loudness
