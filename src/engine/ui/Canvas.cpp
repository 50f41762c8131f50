#include <cmath>

#include "engine/input/InputState.h"
#include "engine/scene/World.h"
#include "platform/UI.h"

namespace Platform {

namespace {
Vector2 ScreenSize() {
  auto& input = *Engine::World::Current().Service<Engine::InputState>();
  return {float(input.screenWidth), float(input.screenHeight)};
}
}  // namespace

// Blending the two ratios in log space keeps a screen twice as wide and half as tall at
// the same scale when matching halfway, as an author expects.
float Canvas::ScaleFactor() const {
  Vector2 screen = ScreenSize();
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  float logWidth = std::log2(screen.x / referenceResolution.x);
  float logHeight = std::log2(screen.y / referenceResolution.y);
  return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, Mathf::Clamp01(matchWidthOrHeight)));
}

Vector2 Canvas::Size() const { return ScreenSize() / ScaleFactor(); }

}  // namespace Platform
