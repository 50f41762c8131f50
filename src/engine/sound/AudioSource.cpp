/*
 * Forwards a source component's calls to the current world's sound system, which knows the source
 * only by the slot number that Awake gets from Register. Ready() guards the calls that use the
 * slot, so before Awake, after OnDestroy or without a sound system they do nothing, and the
 * queries answer false or 0. Awake has to run before OnEnable for playOnAwake to be heard.
 */
#include <string>

#include "engine/scene/World.h"
#include "engine/sound/SoundSystem.h"

namespace Platform {

using Engine::SoundSystem;

namespace {

// The system and this source's slot in it, or nullptr when the source never woke (its
// object was never active) or no sound system runs.
SoundSystem* Ready(int slot) {
  SoundSystem* system = Engine::World::CurrentService<Engine::SoundSystem>();
  return system && slot >= 0 ? system : nullptr;
}

// The authored values the mixer would have to bend, named so the author can fix them.
std::string OutOfRange(const AudioSource& s) {
  // The conditions state what is valid, so a NaN fails its comparison and is reported too. Several
  // problems are joined with commas into one message; an empty result means nothing to report.
  std::string problems;
  auto check = [&](bool ok, const char* what) {
    if (!ok) problems += problems.empty() ? what : Concat(", ", what);
  };
  check(s.volume >= 0 && s.volume <= 1, "volume is outside 0..1");
  check(s.pitch > 0, "pitch is not above 0");
  check(s.spatialBlend >= 0 && s.spatialBlend <= 1, "spatialBlend is outside 0..1");
  check(s.minDistance > 0, "minDistance is not above 0");
  check(s.maxDistance >= s.minDistance, "maxDistance is below minDistance");
  return problems;
}

}  // namespace

void AudioSource::Awake() {
  // Only warns: the authored fields stay as they are, and the source is registered either way.
  if (std::string problems = OutOfRange(*this); !problems.empty())
    Log::Warning("sound: the AudioSource on '", gameObject().Path(), "': ", problems,
                 "; the nearest valid values are used");
  if (SoundSystem* system = Engine::World::CurrentService<Engine::SoundSystem>()) slot_ = system->Register(*this);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (SoundSystem* system = Ready(slot_)) system->Unregister(slot_);
  // Makes Ready() fail from here on, so a late call cannot reach a slot that was given back.
  slot_ = -1;
}

void AudioSource::Play() {
  if (SoundSystem* system = Ready(slot_)) system->Play(slot_);
}

void AudioSource::PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale) {
  if (SoundSystem* system = Ready(slot_)) system->PlayOneShot(slot_, oneShot, volumeScale);
}

void AudioSource::PlayStinger(const AssetRef<AudioClip>& stinger, float volumeScale) {
  if (SoundSystem* system = Ready(slot_)) system->PlayOneShot(slot_, stinger, volumeScale, true);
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
