// The OpenAL buffers of the clips: each clip's samples are uploaded once, when the sound
// system first runs in a level (every clip loaded by then) or on the clip's first play.
// Voices keep the samples of what they last played, so the samples of a buffer still
// attached to a source are never freed.
#pragma once

#include <map>
#include <memory>

#include "platform/Sound.h"

namespace Engine {

class ClipBuffers {
 public:
  ClipBuffers() = default;
  ClipBuffers(const ClipBuffers&) = delete;
  ClipBuffers& operator=(const ClipBuffers&) = delete;
  ~ClipBuffers();

  // The buffer holding this clip's samples; 0 if OpenAL refused them.
  unsigned Get(const Platform::AudioClip& clip);

 private:
  struct Entry {
    std::weak_ptr<const Platform::AudioClip::Data> data;
    unsigned buffer = 0;
  };
  std::map<const Platform::AudioClip::Data*, Entry> entries_;
};

}  // namespace Engine
