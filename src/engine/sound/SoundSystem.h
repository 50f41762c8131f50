// Plays the level's sound sources on OpenAL: each source's own clip on a voice of its own,
// one-shots on a shared pool of voices, heard from the enabled AudioListener. Every frame
// it moves the voices with their objects, applies volume, pitch, the group's volume (and
// its dip under a stinger) and the master volume, muffles 3D sources behind walls and shut
// doors, sends them to the reverb of the listener's zones, and, on a loopback device,
// mixes the frame's samples into memory.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/EngineSystem.h"
#include "engine/sound/AudioDevice.h"
#include "engine/sound/ClipBuffers.h"
#include "engine/sound/ReverbMix.h"
#include "platform/Sound.h"

namespace Engine {

class AssetStore;

class SoundSystem final : public EngineSystem {
 public:
  static constexpr int kOneShotVoices = 32;

  struct Options {
    bool loopback = true;  // mix into memory instead of playing on a device
    std::string device;    // the output device by name; "" for the system's default
  };
  explicit SoundSystem(const Options& options);
  ~SoundSystem() override;

  const char* Name() const override { return "sound"; }
  FrameProfile::Part ProfilePart() const override { return FrameProfile::Sound; }
  void LevelBuilt(World&) override { clipsUploaded_ = false; }
  void EndFrame(World& world, float dt) override;
  void Dump(World&, nlohmann::json& snapshot) override;

  // ---- used by the components
  int Register(Platform::AudioSource& source);
  void Unregister(int slot);
  void Play(int slot);
  void PlayOneShot(int slot, const Platform::AssetRef<Platform::AudioClip>& clip, float volumeScale,
                   bool stinger = false);
  void Stop(int slot);
  bool IsPlaying(int slot) const;
  float Time(int slot) const;
  void SetTime(int slot, float seconds);
  void AddListener(Platform::AudioListener& listener);
  void RemoveListener(Platform::AudioListener& listener);
  std::vector<Platform::AudioListener::Heard> Heard() const;  // every voice playing now
  void AddZone(Platform::ReverbZone& zone);
  void RemoveZone(Platform::ReverbZone& zone);

  // ---- what was audible: the interleaved stereo samples mixed by the last frame (loopback);
  // none before the first sound, which was silence
  std::span<const float> LastSamples() const;
  static constexpr int SampleRate() { return AudioDevice::kLoopbackRate; }
  static constexpr int Channels() { return AudioDevice::kLoopbackChannels; }

 private:
  // A sound that started, as the state dump lists it.
  struct Started {
    std::string clip;    // content path
    std::string object;  // path of the source's object
    bool oneShot = false;
    float pitch = 1;
    float volume = 1;    // the source's volume, times the one-shot's scale
    float length = 0;    // the clip's duration in seconds, as decoded
    int frequency = 0;   // the clip's sample rate
    int channels = 0;
  };

  // One OpenAL source and what it plays.
  struct Voice {
    unsigned source = 0;
    unsigned filter = 0;  // its low-pass, for muffling (EFX only)
    std::shared_ptr<const Platform::AudioClip::Data> holds;  // keeps the buffer's samples alive
    std::string clip;                                         // its content path, for dumps
    int owner = -1;           // slot of the AudioSource it plays for; -1 when free
    float volumeScale = 1;
    uint64_t startOrder = 0;  // when it started, for stealing the oldest
    bool stinger = false;     // ambience and music dip while it sounds
  };
  struct Record {
    Platform::AudioSource* source = nullptr;
    Voice own;
    bool warnedNoClip = false;
    bool warnedInactive = false;
    float occlusion = 0;  // 0 clear to 1 fully muffled, easing toward the last ray's answer
    bool blocked = false;  // what the last ray met
  };
  struct Pose {
    Platform::Vector3 position;
    Platform::Quaternion rotation;
  };

  // Opens the device on the first call; whether there is one.
  bool OpenDevice();
  bool MayPlay(Record& record, const Platform::AssetRef<Platform::AudioClip>& clip);
  Voice NewVoice() const;
  void DeleteVoice(Voice& voice) const;
  bool Start(Voice& voice, const Platform::AudioClip& clip);
  void Apply(const Voice& voice, const Record& record, const Pose& listener) const;
  float Gain(const Voice& voice, const Record& record, const Pose& listener) const;
  void ApplyFilter(const Voice& voice, const Record& record) const;
  void UpdateOcclusion(World& world, const Pose& listener, float dt);
  void UpdateDucking(float dt);
  void UpdateHrtf();
  template <class Visit>
  void ForEachPlaying(Visit visit) const;
  nlohmann::json MixDump() const;
  void Note(const Record& record, const Platform::AudioClip& clip, bool oneShot, float volumeScale);
  Voice& FreeOneShotVoice();
  void UploadClips(const AssetStore& assets);
  Pose ListenerPose() const;
  bool Playing(const Voice& voice) const;

  Options options_;
  std::unique_ptr<AudioDevice> device_;
  bool deviceTried_ = false;
  ClipBuffers buffers_;
  bool clipsUploaded_ = false;  // every clip of the level is in OpenAL
  std::vector<Record> records_;
  std::vector<int> freeSlots_;
  std::vector<Voice> oneShots_;
  std::vector<Platform::AudioListener*> listeners_;
  std::vector<Platform::ReverbZone*> zones_;
  std::unique_ptr<ReverbMix> reverb_;
  float duck_ = 1;  // the gain of ambience and music, below 1 under a stinger
  Platform::HrtfMode hrtf_ = Platform::HrtfMode::Automatic;
  uint64_t frames_ = 0;
  // Only the latest are kept: a run that never takes a snapshot must not gather every
  // footstep of an hour.
  static constexpr size_t kStartedKept = 512;
  std::deque<Started> started_;
  uint64_t nextOrder_ = 0;
  bool warnedNoVoice_ = false;
};

}  // namespace Engine
