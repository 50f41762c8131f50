/*
 * Keys OpenAL buffers by the address of a clip's sample data, so clips sharing data share a
 * buffer, and keeps a weak pointer beside each buffer to tell whether that address still belongs
 * to the data uploaded.
 */
#include "engine/sound/ClipBuffers.h"

#include "engine/sound/ClipDecoder.h"
#include "engine/sound/OpenAlLibrary.h"

namespace Engine {

ClipBuffers::~ClipBuffers() {
  for (auto& [key, entry] : entries_) Al().alDeleteBuffers(1, &entry.buffer);
}

unsigned ClipBuffers::Get(const Platform::AudioClip& clip) {
  if (!clip.data) return 0;
  auto found = entries_.find(clip.data.get());
  if (found != entries_.end()) {
    if (!found->second.data.expired()) return found->second.buffer;
    // New samples at the address of freed ones.
    Al().alDeleteBuffers(1, &found->second.buffer);
    entries_.erase(found);
  }
  ALuint buffer = 0;
  // Reads away any earlier error, so the check below answers only for creating and filling this
  // buffer.
  Al().alGetError();
  Al().alGenBuffers(1, &buffer);
  const auto& samples = clip.data->samples;
  Al().alBufferData(buffer, clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               ALsizei(samples.size() * sizeof(samples[0])), clip.frequency);
  if (Al().alGetError() != AL_NO_ERROR) {
    Al().alDeleteBuffers(1, &buffer);
    Platform::Log::Warning("sound: OpenAL refused the samples of '", clip.path, "'");
    return 0;
  }
  entries_[clip.data.get()] = Entry{clip.data, buffer};
  return buffer;
}

}  // namespace Engine
