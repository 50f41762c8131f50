#include "engine/sound/AudioDevice.h"

#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "engine/sound/OpenAlLibrary.h"
#include "platform/Log.h"

namespace Engine {

namespace {

// Plenty of sources for a level full of demons, lamps and one-shots; OpenAL Soft's own
// default is 256.
constexpr int kMaxSources = 512;
// OpenAL Soft fades a change of gain over one render call. Changes come only before a
// frame is mixed, so mixing its first 64 sample frames on their own makes a change (the
// master volume going to 0, say) take hold within 1.5 ms, as quickly as on a real device.
constexpr size_t kFadeFrames = 64;

void ConfigureListener() {
  // Distances are turned into gains by the sound system itself (so the spatial blend can
  // mix flat and 3D loudness); OpenAL only pans.
  Al().alDistanceModel(AL_NONE);
  Al().alDopplerFactor(0);
}

bool LibraryFound() {
  if (OpenAlLibrary::Get()) return true;
  Platform::Log::Warning("sound: ", OpenAlLibrary::LoadError(), "; the game goes on silent");
  return false;
}

}  // namespace

AudioDevice::AudioDevice(ALCdevice* device, ALCcontext* context, RenderFn render)
    : device_(device), context_(context), render_(render) {}

AudioDevice::~AudioDevice() {
  Al().alcMakeContextCurrent(nullptr);
  Al().alcDestroyContext(context_);
  Al().alcCloseDevice(device_);
}

std::unique_ptr<AudioDevice> AudioDevice::Attach(ALCdevice* device, const int* attributes, RenderFn render) {
  ALCcontext* context = Al().alcCreateContext(device, attributes);
  if (!context || !Al().alcMakeContextCurrent(context)) {
    if (context) Al().alcDestroyContext(context);
    Al().alcCloseDevice(device);
    return nullptr;
  }
  ConfigureListener();
  auto opened = std::unique_ptr<AudioDevice>(new AudioDevice(device, context, render));
  if (Al().alIsExtensionPresent("AL_SOFT_deferred_updates")) {
    opened->defer_ = reinterpret_cast<LPALDEFERUPDATESSOFT>(Al().alGetProcAddress("alDeferUpdatesSOFT"));
    opened->process_ = reinterpret_cast<LPALPROCESSUPDATESSOFT>(Al().alGetProcAddress("alProcessUpdatesSOFT"));
  }
  return opened;
}

void AudioDevice::HoldChanges() const {
  if (defer_ && process_) defer_();
}

void AudioDevice::ReleaseChanges() const {
  if (defer_ && process_) process_();
}

std::unique_ptr<AudioDevice> AudioDevice::OpenOutput(const std::string& name) {
  if (!LibraryFound()) return nullptr;
  const int attributes[] = {ALC_MONO_SOURCES, kMaxSources, 0};
  if (ALCdevice* device = Al().alcOpenDevice(name.empty() ? nullptr : name.c_str()))
    if (auto opened = Attach(device, attributes, nullptr)) return opened;
  Platform::Log::Warning("sound: no output device could be opened",
                         name.empty() ? std::string() : " (\"" + name + "\")", "; the game goes on silent");
  return OpenLoopback();
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback() {
  if (!LibraryFound()) return nullptr;
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(Al().alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  RenderFn render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(Al().alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  ALCdevice* device = open && render ? open(nullptr) : nullptr;
  if (!device) {
    Platform::Log::Warning("sound: OpenAL has no loopback device; nothing will be mixed");
    return nullptr;
  }
  // A linear mix without HRTF or limiter, so that levels in memory are plain sums.
  const int attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                            ALC_FREQUENCY, kLoopbackRate, ALC_HRTF_SOFT, ALC_FALSE,
                            ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, ALC_MONO_SOURCES, kMaxSources, 0};
  auto opened = Attach(device, attributes, render);
  if (!opened) Platform::Log::Warning("sound: the loopback device refused its float stereo format");
  return opened;
}

void AudioDevice::Render(double seconds) {
  if (!render_) return;
  pendingFrames_ += seconds * kLoopbackRate;
  double whole = std::floor(pendingFrames_);
  pendingFrames_ -= whole;
  size_t frames = size_t(whole);
  samples_.resize(frames * kLoopbackChannels);
  size_t fade = std::min(frames, kFadeFrames);
  if (fade > 0) render_(device_, samples_.data(), int(fade));
  if (frames > fade) render_(device_, samples_.data() + fade * kLoopbackChannels, int(frames - fade));
}

}  // namespace Engine
