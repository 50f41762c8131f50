/*
 * Plays the level's sound cues. Awake puts the board in the game context and subscribes it to
 * SoundCue events; each carries a pointer to a Play_ method, which OnCue calls. From there the
 * sound goes out on the main, the voice or the footstep source.
 */
#include "core/AudioManager.h"

#include "player/CreakingFloor.h"
#include "player/HeroPlayerScript.h"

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
  // Without a voice source the clip goes to the main one.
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
  // After a step at 10.0 with a period of 0.5, calls up to 10.5 do nothing.
  if (!audioSourceWalk || !(Time::Clock() > LastTimeWalkSound + WalkSoundPeriod)) return;
  audioSourceWalk->pitch = Random::Range(1.0f, 1.5f);
  audioSourceWalk->Play();
  LastTimeWalkSound = Time::Clock();
  WalkSoundPeriod = Random::Range(0.4f, 0.75f);
  MaybeCreak();
}

// Uses audioSourceWalk unchecked, so call it only after a test like the one in Play_Player_Walk.
void AudioManager::MaybeCreak() {
  if (!Game().player) return;
  const CreakingFloor* floor = CreakingFloor::Under(Game().player->transform().Position());
  if (!floor || floor->creaks.empty() || Random::Value() >= floor->chance) return;
  audioSourceWalk->PlayOneShot(floor->creaks[size_t(Random::Range(0, int(floor->creaks.size())))]);
}

}  // namespace Gravemoor
