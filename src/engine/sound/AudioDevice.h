// The OpenAL device and context the game's sounds are mixed on: the system's speakers, or
// a loopback device that mixes into memory (headless runs, tests, and the silent stand-in
// when no output device can be opened). Both keep the master under full scale with a
// limiter, render for headphones as the HRTF mode asks, and offer EFX when the
// library has it.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/sound/Efx.h"
#include "engine/sound/Limiter.h"
#include "platform/Sound.h"

namespace Engine {

class AudioDevice {
 public:
  static constexpr int kLoopbackRate = 44100;
  static constexpr int kLoopbackChannels = 2;

  // The named output device (the system's default when empty). When it cannot be opened,
  // a loopback device stands in so the game goes on silently; one warning says so.
  static std::unique_ptr<AudioDevice> OpenOutput(const std::string& name, Platform::HrtfMode hrtf);
  // A device that mixes only when Render is called; nullptr (with a warning) if OpenAL
  // has no loopback support.
  static std::unique_ptr<AudioDevice> OpenLoopback(Platform::HrtfMode hrtf);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Changes made between these two calls are heard together, from the same mixed sample.
  void HoldChanges() const;
  void ReleaseChanges() const;
  // Mixes `seconds` of sound into memory (loopback only), carrying fractions of a sample
  // frame over to the next call so that frames of any length add up to exact time.
  void Render(double seconds);
  // The interleaved stereo samples of the last Render.
  std::span<const float> LastSamples() const { return samples_; }

  // The effects extension; nullptr when the device has none.
  const EfxLibrary* Efx() const { return efx_ ? &*efx_ : nullptr; }
  // Asks for HRTF on, off or as the device sees fit; playing sounds go on.
  void SetHrtf(Platform::HrtfMode mode);
  // Whether the device renders with HRTF now.
  bool HrtfActive() const;

 private:
  using RenderFn = void (*)(ALCdevice*, void*, int);
  using UpdatesFn = void (*)();
  using ResetFn = ALCboolean (*)(ALCdevice*, const ALCint*);
  AudioDevice(ALCdevice* device, ALCcontext* context, RenderFn render);
  static std::unique_ptr<AudioDevice> Attach(ALCdevice* device, Platform::HrtfMode hrtf, RenderFn render);
  static std::vector<int> Attributes(bool loopback, Platform::HrtfMode hrtf);

  ALCdevice* device_;
  ALCcontext* context_;
  RenderFn render_;
  UpdatesFn defer_ = nullptr, process_ = nullptr;  // AL_SOFT_deferred_updates, when present
  ResetFn reset_ = nullptr;                        // ALC_SOFT_HRTF, when present
  std::optional<EfxLibrary> efx_;
  double pendingFrames_ = 0;
  std::vector<float> samples_;
  Limiter limiter_{kLoopbackRate};
};

}  // namespace Engine
