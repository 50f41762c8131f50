// Sound: clips loaded from WAV or Ogg Vorbis files, sources that play them on scene
// objects, the listener that hears them, the rooms that colour them (reverb zones), and the
// volumes of the whole game and of its groups of sounds.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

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

// What the sounds that matter say, for a player who cannot hear them: a line for each clip
// (by its content path), shown while that clip plays. A line with `within` above 0 is shown
// only while its source is at most that many metres from the listener.
class SubtitleTable : public Asset {
 public:
  static constexpr const char* AssetKind = "SubtitleTable";
  static constexpr size_t kMaxLine = 80;  // characters: a short line at the bottom
  struct Line {
    std::string text;
    float within = 0;
  };
  std::map<std::string, Line, std::less<>> lines;
};

// How a 3D source's loudness falls off between minDistance and maxDistance.
enum class AudioRolloffMode { Logarithmic = 0, Linear = 1 };
inline const EnumInfo& Describe(AudioRolloffMode) {
  static const EnumInfo e{"AudioRolloffMode", {{"Logarithmic", 0}, {"Linear", 1}}};
  return e;
}

// The mix's groups; each has a volume of its own under the master volume. Ambience and
// music dip while a stinger sounds.
enum class AudioGroup { Effects = 0, Ambience = 1, Voice = 2, Music = 3 };
inline constexpr int kAudioGroups = 4;
inline const EnumInfo& Describe(AudioGroup) {
  static const EnumInfo e{"AudioGroup", {{"Effects", 0}, {"Ambience", 1}, {"Voice", 2}, {"Music", 3}}};
  return e;
}

// A sound source on a scene object: it plays its own clip, and any number of one-shots on
// top of it, from where its object is.
//
// Level authors set: clip, volume (0..1), pitch (1 is the recorded speed and key; 0.5 an
// octave lower), loop, playOnAwake (play the clip as soon as the source is enabled), mute,
// spatialBlend (0 plays flat in both ears; 1 is fully 3D, panned by direction and fading
// with distance), minDistance and maxDistance (the 3D fall-off starts at the first and
// stops at the second), rolloff and group (the mix group whose volume it follows).
//
// A 3D source is heard through the reverb zone the listener stands in, and muffled when
// a wall or a shut door stands between it and the listener.
//
// Hooks may call Play and Stop. Code also calls PlayOneShot, PlayStinger, IsPlaying and Time/SetTime,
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
  AudioGroup group = AudioGroup::Effects;

  // Plays the own clip from the beginning, cutting off its previous play (not the one-shots).
  void Play();
  // Plays a clip once over whatever the source is playing, scaled by volumeScale. One-shots
  // come from a shared pool of voices; when all are busy the oldest one-shot is cut off.
  void PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale = 1);
  // A one-shot that the ambience and the music make room for: they dip while it sounds.
  void PlayStinger(const AssetRef<AudioClip>& stinger, float volumeScale = 1);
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
        .Field("group", &AudioSource::group)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
  }

 private:
  int slot_ = -1;  // the runtime's record of this source while it exists
};

// Whether sound is rendered for headphones through head-related transfer functions:
// Automatic lets the device decide (on when it reports headphones).
enum class HrtfMode { Off = 0, On = 1, Automatic = 2 };
inline const EnumInfo& Describe(HrtfMode) {
  static const EnumInfo e{"HrtfMode", {{"Off", 0}, {"On", 1}, {"Automatic", 2}}};
  return e;
}

// The ears of the game: sounds are heard from the object that carries the enabled listener
// (the player's camera). It has no fields. The master volume scales every sound of the
// game, those already playing too; each group's volume scales that group's sounds under
// it. All of them, and the HRTF mode, stay as set when another level is loaded.
class AudioListener : public Behaviour {
 public:
  static float Volume();
  static void SetVolume(float volume);  // kept within 0..1
  static float GroupVolume(AudioGroup group);
  static void SetGroupVolume(AudioGroup group, float volume);  // kept within 0..1
  static HrtfMode Hrtf();
  static void SetHrtf(HrtfMode mode);  // heard from the next frame

  // A sound playing now: its clip's content path and the source playing it (its own clip
  // or a one-shot of it).
  struct Heard {
    std::string clip;
    const AudioSource* source = nullptr;
  };
  // Every sound playing now, in no particular order; none without a sound device.
  static std::vector<Heard> Playing();

  void Awake() override;
  void OnDestroy() override;

  static void Reflect(TypeBuilder<AudioListener>&) {}
};

// How a room sounds, from the EFX reverb presets: the listener's zone colours every 3D
// sound. Custom takes the zone's own parameters.
enum class ReverbPreset { CarpetedRoom, WoodenHall, TiledKitchen, StoneCellar, StairHall, OutdoorsNight, Custom };
inline const EnumInfo& Describe(ReverbPreset) {
  static const EnumInfo e{"ReverbPreset",
                          {{"CarpetedRoom", 0}, {"WoodenHall", 1}, {"TiledKitchen", 2}, {"StoneCellar", 3},
                           {"StairHall", 4}, {"OutdoorsNight", 5}, {"Custom", 6}}};
  return e;
}

// A room's sound: a box around its object (size, in the object's axes and scale) inside
// which the listener hears 3D sounds with the preset's reverb. Outside the box the zone
// fades out over blendDistance, so walking from one room to the next crossfades between
// their reverbs; where zones overlap, each is heard by its share.
//
// Level authors set: preset, size, blendDistance, and for the Custom preset decayTime
// (seconds for the tail to fall by 60 dB), decayHFRatio (how much faster the highs die,
// below 1), density, diffusion and gain (the level of the reverb).
class ReverbZone : public Behaviour {
 public:
  ReverbPreset preset = ReverbPreset::CarpetedRoom;
  Vector3 size{4, 3, 4};
  float blendDistance = 1;
  float decayTime = 1.5f;
  float decayHFRatio = 0.6f;
  float density = 1;
  float diffusion = 1;
  float gain = 0.32f;

  // How much of this zone a listener at `point` hears: 1 inside the box, falling to 0 at
  // blendDistance outside it; 0 while the zone is disabled.
  float Weight(Vector3 point) const;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<ReverbZone>& t) {
    t.Field("preset", &ReverbZone::preset)
        .Field("size", &ReverbZone::size)
        .Field("blendDistance", &ReverbZone::blendDistance).Range(0, 100)
        .Field("decayTime", &ReverbZone::decayTime).Range(0.1, 20)
        .Field("decayHFRatio", &ReverbZone::decayHFRatio).Range(0.1, 2)
        .Field("density", &ReverbZone::density).Range(0, 1)
        .Field("diffusion", &ReverbZone::diffusion).Range(0, 1)
        .Field("gain", &ReverbZone::gain).Range(0, 1);
  }
};

}  // namespace Platform
