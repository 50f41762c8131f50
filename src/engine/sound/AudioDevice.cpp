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

int HrtfRequest(Platform::HrtfMode mode) {
  switch (mode) {
    case Platform::HrtfMode::Off: return ALC_FALSE;
    case Platform::HrtfMode::On: return ALC_TRUE;
    case Platform::HrtfMode::Automatic: break;
  }
  return ALC_DONT_CARE_SOFT;
}

}  // namespace

AudioDevice::AudioDevice(ALCdevice* device, ALCcontext* context, RenderFn render)
    : device_(device), context_(context), render_(render) {}

AudioDevice::~AudioDevice() {
  Al().alcMakeContextCurrent(nullptr);
  Al().alcDestroyContext(context_);
  Al().alcCloseDevice(device_);
}

std::vector<int> AudioDevice::Attributes(bool loopback, Platform::HrtfMode hrtf) {
#ifdef __EMSCRIPTEN__
  // Emscripten's OpenAL refuses a context over any attribute it does not know (the limiter,
  // the sends): Web Audio mixes there.
  return {ALC_MONO_SOURCES, kMaxSources, ALC_HRTF_SOFT, HrtfRequest(hrtf), 0};
#else
  // A limiter keeps a loud moment (thunder over a stinger over a roar) from clipping: on a
  // device OpenAL Soft's, which looks ahead and so delays the sound by a millisecond; in
  // memory our own, so that levels there stay plain sums in time with the frames. Two
  // sends let a sound be heard in two rooms' reverbs while the listener crosses over.
  std::vector<int> attributes{ALC_MONO_SOURCES,        kMaxSources,                 ALC_MAX_AUXILIARY_SENDS, 2,
                              ALC_OUTPUT_LIMITER_SOFT, loopback ? ALC_FALSE : ALC_TRUE, ALC_HRTF_SOFT,
                              HrtfRequest(hrtf)};
  if (loopback)
    attributes.insert(attributes.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                         ALC_FLOAT_SOFT, ALC_FREQUENCY, kLoopbackRate});
  attributes.push_back(0);
  return attributes;
#endif
}

std::unique_ptr<AudioDevice> AudioDevice::Attach(ALCdevice* device, Platform::HrtfMode hrtf, RenderFn render) {
  ALCcontext* context = Al().alcCreateContext(device, Attributes(render != nullptr, hrtf).data());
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
  if (Al().alcIsExtensionPresent(device, "ALC_SOFT_HRTF"))
    opened->reset_ = reinterpret_cast<ResetFn>(Al().alcGetProcAddress(device, "alcResetDeviceSOFT"));
  opened->efx_ = EfxLibrary::Load(device);
  if (!opened->efx_) Platform::Log::Info("sound: this device has no effects (EFX); rooms play without reverb");
  return opened;
}

void AudioDevice::HoldChanges() const {
  if (defer_ && process_) defer_();
}

void AudioDevice::ReleaseChanges() const {
  if (defer_ && process_) process_();
}

void AudioDevice::SetHrtf(Platform::HrtfMode mode) {
  if (reset_) reset_(device_, Attributes(render_ != nullptr, mode).data());
}

bool AudioDevice::HrtfActive() const {
  ALCint active = ALC_FALSE;
  if (reset_) Al().alcGetIntegerv(device_, ALC_HRTF_SOFT, 1, &active);
  return active == ALC_TRUE;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenOutput(const std::string& name, Platform::HrtfMode hrtf) {
  if (!LibraryFound()) return nullptr;
  if (ALCdevice* device = Al().alcOpenDevice(name.empty() ? nullptr : name.c_str()))
    if (auto opened = Attach(device, hrtf, nullptr)) return opened;
  Platform::Log::Warning("sound: no output device could be opened",
                         name.empty() ? std::string() : " (\"" + name + "\")", "; the game goes on silent");
  return OpenLoopback(hrtf);
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(Platform::HrtfMode hrtf) {
  if (!LibraryFound()) return nullptr;
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(Al().alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  RenderFn render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(Al().alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  ALCdevice* device = open && render ? open(nullptr) : nullptr;
  if (!device) {
    Platform::Log::Warning("sound: OpenAL has no loopback device; nothing will be mixed");
    return nullptr;
  }
  auto opened = Attach(device, hrtf, render);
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
  limiter_.Process(samples_, kLoopbackChannels);
}

}  // namespace Engine
