/*
 * Keeps the master volume, the per-group volumes and the HRTF mode as process-wide values behind
 * static accessors. The setters only store, clamping volumes to 0..1. A listener component joins
 * the current world's sound system in Awake and leaves it in OnDestroy; with no sound system
 * running, both do nothing and Playing() returns an empty list.
 */
#include <algorithm>
#include <array>

#include "engine/scene/World.h"
#include "engine/sound/SoundSystem.h"

namespace Platform {

namespace {
// One value each for the whole process: they outlive levels and worlds alike.
float masterVolume = 1;
std::array<float, kAudioGroups> groupVolumes{1, 1, 1, 1};
HrtfMode hrtfMode = HrtfMode::Automatic;

// A group value past the end shares the last entry instead of indexing outside the array.
size_t Index(AudioGroup group) { return std::min(size_t(group), groupVolumes.size() - 1); }
}  // namespace

float AudioListener::Volume() { return masterVolume; }

void AudioListener::SetVolume(float volume) { masterVolume = Mathf::Clamp01(volume); }

float AudioListener::GroupVolume(AudioGroup group) { return groupVolumes[Index(group)]; }

void AudioListener::SetGroupVolume(AudioGroup group, float volume) { groupVolumes[Index(group)] = Mathf::Clamp01(volume); }

HrtfMode AudioListener::Hrtf() { return hrtfMode; }

void AudioListener::SetHrtf(HrtfMode mode) { hrtfMode = mode; }

std::vector<AudioListener::Heard> AudioListener::Playing() {
  auto* system = Engine::World::CurrentService<Engine::SoundSystem>();
  return system ? system->Heard() : std::vector<Heard>{};
}

void AudioListener::Awake() {
  if (auto* system = Engine::World::CurrentService<Engine::SoundSystem>()) system->AddListener(*this);
}

void AudioListener::OnDestroy() {
  if (auto* system = Engine::World::CurrentService<Engine::SoundSystem>()) system->RemoveListener(*this);
}

}  // namespace Platform
