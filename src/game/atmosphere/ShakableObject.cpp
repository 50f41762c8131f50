/*
 * Shake sets a signed amplitude, which Update turns into an offset from startingPos and shrinks
 * every frame.
 */
#include "atmosphere/ShakableObject.h"

#include <cmath>

namespace Gravemoor {

void ShakableObject::Awake() { startingPos = transform().Position(); }

void ShakableObject::Shake() { amount = Platform::Random::Range(0, 2) == 0 ? 0.1f : -0.1f; }

void ShakableObject::Update() {
  if (amount == 0) return;
  float s = std::sin(Platform::Time::Clock() * speed);
  transform().SetPosition(startingPos + Platform::Vector3{amount * s, amount * s * 0.5f, amount * s});
  // From 0.1 the next frame uses 0.0975.
  amount += (0 - amount) * 0.025f;
}

}  // namespace Gravemoor
