// Walls and shut doors between a sound and the listener: the ray from the listener to the
// source, against what stands still (static colliders and kinematic bodies such as doors;
// not triggers, characters or things that fall and roll), the source's own object aside.
#pragma once

#include "platform/Sound.h"

namespace Engine {

class PhysicsSystem;

bool Occluded(PhysicsSystem& physics, Platform::Vector3 listener, const Platform::AudioSource& source);

// How far an occluded sound is muffled: its loudness, and further its highs (EFX only).
inline constexpr float kOccludedGain = 0.5f;     // -6 dB
inline constexpr float kOccludedGainHF = 0.25f;  // a further -12 dB above 5 kHz
// The time a sound takes to become fully muffled, or clear again.
inline constexpr float kOcclusionFade = 0.2f;

}  // namespace Engine
