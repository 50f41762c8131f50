/*
 * Draws its values from one shared generator, so the same seed and the same order of calls repeat
 * the same results, and an extra draw shifts those after it.
 */
#include <random>

#include "platform/Scene.h"

namespace Platform::Random {
namespace {
std::mt19937_64& Generator() {
  static std::mt19937_64 generator(0);
  return generator;
}
// A uniform draw in [0, 1], both ends included, the same on every platform.
double Unit() { return double(Generator()() >> 11) / double((uint64_t(1) << 53) - 1); }
}  // namespace

void Seed(uint64_t seed) { Generator().seed(seed); }

int Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits because the span between two ints can exceed an int. Range(-2, 3) has a
  // span of 5 and gives -2 to 2.
  uint64_t span = uint64_t(int64_t(maxExclusive) - minInclusive);
  return int(int64_t(minInclusive) + int64_t(Generator()() % span));
}

float Range(float minInclusive, float maxInclusive) {
  return float(minInclusive + (maxInclusive - minInclusive) * Unit());
}

float Value() { return float(Unit()); }

Vector2 InsideUnitCircle() {
  for (;;) {
    // Points in the square's corners are drawn again, which keeps the spread even over the disc.
    Vector2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (p.SqrMagnitude() <= 1) return p;
  }
}

}  // namespace Platform::Random
