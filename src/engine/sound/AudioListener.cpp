#include "engine/scene/World.h"
#include "engine/sound/SoundSystem.h"

namespace Platform {

namespace {
// One value for the whole process: it outlives levels and worlds alike.
float masterVolume = 1;
}  // namespace

float AudioListener::Volume() { return masterVolume; }

void AudioListener::SetVolume(float volume) { masterVolume = Mathf::Clamp01(volume); }

void AudioListener::Awake() {
  if (auto* system = Engine::World::CurrentService<Engine::SoundSystem>()) system->AddListener(*this);
}

void AudioListener::OnDestroy() {
  if (auto* system = Engine::World::CurrentService<Engine::SoundSystem>()) system->RemoveListener(*this);
}

}  // namespace Platform
