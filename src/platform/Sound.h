// Sound: clips loaded from WAV or Ogg Vorbis files, sources that play them on scene
// objects, the listener that hears them, and the master volume of the whole game.
#pragma once

#include <memory>
#include <string>

#include "platform/Scene.h"

namespace Platform {

// A sound loaded from the content folder: WAV (8/16-bit PCM or float) or Ogg Vorbis, mono
// or stereo. Each path is loaded once and shared by every field that names it.
class AudioClip : public Asset {
 public:
  static constexpr const char* AssetKind = "AudioClip";
  struct Data;  // the decoded samples; only the runtime reads them

  int frequency = 0;  // sample frames per second
  int channels = 0;   // 1 or 2
  int frames = 0;     // sample frames in the clip
  std::shared_ptr<const Data> data;

  float Length() const { return frequency > 0 ? float(frames) / float(frequency) : 0.0f; }
};

// How a 3D source's loudness falls off between minDistance and maxDistance.
enum class AudioRolloffMode { Logarithmic = 0, Linear = 1 };
inline const EnumInfo& Describe(AudioRolloffMode) {
  static const EnumInfo e{"AudioRolloffMode", {{"Logarithmic", 0}, {"Linear", 1}}};
  return e;
}

// A sound source on a scene object: it plays its own clip, and any number of one-shots on
// top of it, from where its object is.
//
// Level authors set: clip, volume (0..1), pitch (1 is the recorded speed and key; 0.5 an
// octave lower), loop, playOnAwake (play the clip as soon as the source is enabled), mute,
// spatialBlend (0 plays flat in both ears; 1 is fully 3D, panned by direction and fading
// with distance), minDistance and maxDistance (the 3D fall-off starts at the first and
// stops at the second) and rolloff.
//
// Hooks may call Play and Stop. Code also calls PlayOneShot, IsPlaying and Time/SetTime,
// and may change any field at any time; the change is heard from the next mixed frame.
// Disabling the source or deactivating its object stops it.
class AudioSource : public Behaviour {
 public:
  AssetRef<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;
  float spatialBlend = 0;
  float minDistance = 1;
  float maxDistance = 500;
  AudioRolloffMode rolloff = AudioRolloffMode::Logarithmic;

  // Plays the own clip from the beginning, cutting off its previous play (not the one-shots).
  void Play();
  // Plays a clip once over whatever the source is playing, scaled by volumeScale. One-shots
  // come from a shared pool of voices; when all are busy the oldest one-shot is cut off.
  void PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale = 1);
  // Stops the own clip and every one-shot of this source.
  void Stop();
  // Whether the own clip is playing (one-shots do not count).
  bool IsPlaying() const;
  // Playback position of the own clip in seconds; 0 when it is not playing.
  float Time() const;
  void SetTime(float seconds);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("rolloff", &AudioSource::rolloff)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
  }

 private:
  int slot_ = -1;  // the runtime's record of this source while it exists
};

// The ears of the game: sounds are heard from the object that carries the enabled listener
// (the player's camera). It has no fields. The master volume scales every sound of the
// game, those already playing too, and stays as set when another level is loaded.
class AudioListener : public Behaviour {
 public:
  static float Volume();
  static void SetVolume(float volume);  // kept within 0..1

  void Awake() override;
  void OnDestroy() override;

  static void Reflect(TypeBuilder<AudioListener>&) {}
};

}  // namespace Platform
