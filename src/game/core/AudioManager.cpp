#include "core/AudioManager.h"

using namespace Platform;

namespace Gravemoor {

void AudioManager::Awake() {
  Game().sound = this;
  Platform::Listen(*this, &AudioManager::OnCue);
}

void AudioManager::Start() { audioSource = GetComponent<AudioSource>(); }

void AudioManager::PlayOnce(const Clip& clip) {
  if (audioSource && clip) audioSource->PlayOneShot(clip);
}

void AudioManager::PlayVoice(const Clip& clip) {
  if (audioSourceVoice && clip) audioSourceVoice->PlayOneShot(clip);
  else PlayOnce(clip);
}

void AudioManager::Play_PlayerShock() {
  if (audioSource && !PlayerShock.empty())
    audioSource->PlayStinger(PlayerShock[size_t(Random::Range(0, int(PlayerShock.size())))]);
}

void AudioManager::PlayRandom(const Clips& clips) {
  if (!clips.empty()) PlayOnce(clips[size_t(Random::Range(0, int(clips.size())))]);
}

void AudioManager::Play_Player_Walk() {
  if (!audioSourceWalk || !(Time::Clock() > LastTimeWalkSound + WalkSoundPeriod)) return;
  audioSourceWalk->pitch = Random::Range(1.0f, 1.5f);
  audioSourceWalk->Play();
  LastTimeWalkSound = Time::Clock();
  WalkSoundPeriod = Random::Range(0.4f, 0.75f);
}

}  // namespace Gravemoor
