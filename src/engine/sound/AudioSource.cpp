#include "engine/sound/SoundSystem.h"

namespace Platform {

using Engine::SoundSystem;

namespace {

// The system and this source's slot in it, or nullptr when the source never woke (its
// object was never active) or no sound system runs.
SoundSystem* Ready(int slot) {
  SoundSystem* system = SoundSystem::Current();
  return system && slot >= 0 ? system : nullptr;
}

}  // namespace

void AudioSource::Awake() {
  if (SoundSystem* system = SoundSystem::Current()) slot_ = system->Register(*this);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (SoundSystem* system = Ready(slot_)) system->Unregister(slot_);
  slot_ = -1;
}

void AudioSource::Play() {
  if (SoundSystem* system = Ready(slot_)) system->Play(slot_);
}

void AudioSource::PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale) {
  if (SoundSystem* system = Ready(slot_)) system->PlayOneShot(slot_, oneShot, volumeScale);
}

void AudioSource::Stop() {
  if (SoundSystem* system = Ready(slot_)) system->Stop(slot_);
}

bool AudioSource::IsPlaying() const {
  SoundSystem* system = Ready(slot_);
  return system && system->IsPlaying(slot_);
}

float AudioSource::Time() const {
  SoundSystem* system = Ready(slot_);
  return system ? system->Time(slot_) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  if (SoundSystem* system = Ready(slot_)) system->SetTime(slot_, seconds);
}

}  // namespace Platform
