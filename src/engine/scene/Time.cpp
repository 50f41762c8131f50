/*
 * Reads and sets the current World's clocks; a World must exist, except for FrameCount.
 */
#include "engine/scene/World.h"

namespace Platform::Time {

namespace {
const Engine::TimeState& State() { return Engine::World::Current().Time(); }
}  // namespace

float Clock() { return float(State().clock); }
float DeltaTime() { return State().inFixedStep ? State().fixedDeltaTime : State().deltaTime; }
float UnscaledTime() { return float(State().unscaledClock); }
float UnscaledDeltaTime() { return State().unscaledDeltaTime; }
float FixedDeltaTime() { return State().fixedDeltaTime; }
// Log::Write stamps its lines with this and may run when there is no World, hence the 0.
int64_t FrameCount() {
  auto* world = Engine::World::CurrentOrNull();
  return world ? world->Time().frameCount : 0;
}
float TimeScale() { return State().timeScale; }
// A negative or NaN scale becomes 0, which stops time.
void SetTimeScale(float scale) { Engine::World::Current().Time().timeScale = std::max(0.0f, scale); }

}  // namespace Platform::Time
