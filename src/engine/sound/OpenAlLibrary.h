// The OpenAL functions the runtime calls, from the library opened with the first sound
// device. A run that never makes a sound (a headless check, a benchmark) never loads it.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <string>

#define GRAVEMOOR_OPENAL_FUNCTIONS(X)                                                                 \
  X(alGetError) X(alIsExtensionPresent) X(alGetProcAddress) X(alDistanceModel) X(alDopplerFactor)     \
  X(alListenerf) X(alGenSources) X(alDeleteSources) X(alSourcei) X(alSourcef) X(alSource3f)           \
  X(alGetSourcei) X(alGetSourcef) X(alSourcePlay) X(alSourceStop) X(alGenBuffers) X(alDeleteBuffers)  \
  X(alBufferData) X(alSource3i) X(alcGetProcAddress) X(alcOpenDevice) X(alcCloseDevice)               \
  X(alcCreateContext) X(alcDestroyContext) X(alcMakeContextCurrent) X(alcIsExtensionPresent)           \
  X(alcGetIntegerv)

namespace Engine {

struct OpenAlLibrary {
#define GRAVEMOOR_OPENAL_SLOT(name) decltype(&::name) name = nullptr;
  GRAVEMOOR_OPENAL_FUNCTIONS(GRAVEMOOR_OPENAL_SLOT)
#undef GRAVEMOOR_OPENAL_SLOT

  // OpenAL, opened on the first call; nullptr when it cannot be, with the reason in LoadError().
  static const OpenAlLibrary* Get();
  static const std::string& LoadError();
};

// The library, once an AudioDevice has opened it (every voice and buffer belongs to one).
const OpenAlLibrary& Al();

}  // namespace Engine
