// The decoded samples behind an AudioClip, and the decoders that produce them from file bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/Sound.h"

namespace Platform {

// Interleaved signed 16-bit frames: every format a clip may come in is turned into this,
// so the mixer sees one kind of buffer per channel count.
struct AudioClip::Data {
  std::vector<int16_t> samples;
};

}  // namespace Platform

namespace Engine {

// Decodes a RIFF WAVE file (PCM 8/16/24/32-bit, 32/64-bit float, A-law or mu-law; mono or
// stereo). On failure returns nullptr and says what is wrong and where in `error`.
std::shared_ptr<Platform::AudioClip> DecodeWav(std::span<const uint8_t> bytes, std::string& error);
// Decodes an Ogg Vorbis file, mono or stereo; the streams of a chained file play one after
// the other. A file that ends early still decodes, with `warning` saying so.
std::shared_ptr<Platform::AudioClip> DecodeOgg(std::span<const uint8_t> bytes, std::string& error,
                                               std::string* warning = nullptr);
// Picks the decoder by the file's own signature, not by its name.
std::shared_ptr<Platform::AudioClip> DecodeClip(std::span<const uint8_t> bytes, std::string& error,
                                                std::string* warning = nullptr);
// Reads and decodes a clip file: the asset loader of "AudioClip", whose errors the asset
// store prefixes with the clip's content path.
std::shared_ptr<Platform::AudioClip> LoadAudioClip(const std::filesystem::path& file, std::string& error);

}  // namespace Engine
