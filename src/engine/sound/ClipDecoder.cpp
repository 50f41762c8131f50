#include "engine/sound/ClipDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace Engine {

using Platform::AudioClip;

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

struct WavFormat {
  uint16_t tag = 0;
  int channels = 0;
  int rate = 0;
  int bits = 0;
};

int16_t FromFloat(float v) {
  if (!std::isfinite(v)) return 0;
  return int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

// Turns the data chunk into 16-bit samples; false if the format is not one we play.
bool ConvertSamples(const WavFormat& f, const uint8_t* data, size_t size, std::vector<int16_t>& out,
                    std::string& error) {
  if (f.tag == kFormatPcm && f.bits == 8) {
    out.resize(size);
    for (size_t i = 0; i < size; ++i) out[i] = int16_t((int(data[i]) - 128) << 8);
  } else if (f.tag == kFormatPcm && f.bits == 16) {
    out.resize(size / 2);
    for (size_t i = 0; i < out.size(); ++i) out[i] = int16_t(U16(data + 2 * i));
  } else if (f.tag == kFormatFloat && f.bits == 32) {
    out.resize(size / 4);
    for (size_t i = 0; i < out.size(); ++i) {
      uint32_t bits = U32(data + 4 * i);
      float v;
      std::memcpy(&v, &bits, sizeof v);
      out[i] = FromFloat(v);
    }
  } else {
    error = f.tag == kFormatPcm || f.tag == kFormatFloat
                ? Platform::Concat("fmt chunk: ", f.bits, "-bit ", f.tag == kFormatPcm ? "PCM" : "float",
                                   " samples are not supported (8/16-bit PCM or 32-bit float)")
                : Platform::Concat("fmt chunk: sample format ", f.tag, " is not supported (PCM or float)");
    return false;
  }
  return true;
}

bool ReadFormat(const uint8_t* p, uint32_t size, WavFormat& f, std::string& error) {
  if (size < 16) {
    error = "fmt chunk is shorter than 16 bytes";
    return false;
  }
  f.tag = U16(p);
  f.channels = U16(p + 2);
  f.rate = int(U32(p + 4));
  f.bits = U16(p + 14);
  // The extensible header keeps the real format in the first two bytes of its sub-format.
  if (f.tag == kFormatExtensible && size >= 26) f.tag = U16(p + 24);
  if (f.channels != 1 && f.channels != 2) {
    error = Platform::Concat("fmt chunk: ", f.channels, " channels (only mono and stereo are played)");
    return false;
  }
  if (f.rate <= 0 || f.rate > 384000) {
    error = Platform::Concat("fmt chunk: sample rate ", f.rate, " is out of range");
    return false;
  }
  return true;
}

std::shared_ptr<AudioClip> MakeClip(int rate, int channels, std::vector<int16_t> samples) {
  auto clip = std::make_shared<AudioClip>();
  clip->frequency = rate;
  clip->channels = channels;
  clip->frames = int(samples.size() / size_t(channels));
  samples.resize(size_t(clip->frames) * size_t(channels));  // drop a torn last frame
  auto data = std::make_shared<AudioClip::Data>();
  data->samples = std::move(samples);
  clip->data = std::move(data);
  return clip;
}

}  // namespace

std::shared_ptr<AudioClip> DecodeWav(std::span<const uint8_t> bytes, std::string& error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = "not a WAV file (no RIFF/WAVE header)";
    return nullptr;
  }
  WavFormat format;
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + at;
    uint32_t size = U32(chunk + 4);
    size_t body = at + 8;
    size_t available = std::min<size_t>(size, bytes.size() - body);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (!ReadFormat(chunk + 8, uint32_t(available), format, error)) return nullptr;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) {
        error = Platform::Concat("data chunk at byte ", at, " comes before any fmt chunk");
        return nullptr;
      }
      if (available < size) {
        error = Platform::Concat("data chunk at byte ", at, " claims ", size, " bytes but the file ends after ",
                                 available);
        return nullptr;
      }
      std::vector<int16_t> samples;
      if (!ConvertSamples(format, chunk + 8, available, samples, error)) return nullptr;
      return MakeClip(format.rate, format.channels, std::move(samples));
    }
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  error = haveFormat ? "no data chunk" : "no fmt chunk";
  return nullptr;
}

std::shared_ptr<AudioClip> DecodeOgg(std::span<const uint8_t> bytes, std::string& error) {
  if (bytes.size() > size_t(std::numeric_limits<int>::max())) {
    error = "file too large";
    return nullptr;
  }
  int channels = 0, rate = 0;
  short* output = nullptr;
  int frames = stb_vorbis_decode_memory(bytes.data(), int(bytes.size()), &channels, &rate, &output);
  if (frames < 0 || !output) {
    error = "not a valid Ogg Vorbis stream";
    return nullptr;
  }
  std::vector<int16_t> samples(output, output + size_t(frames) * size_t(std::max(channels, 0)));
  std::free(output);
  if (channels != 1 && channels != 2) {
    error = Platform::Concat("Ogg Vorbis stream has ", channels, " channels (only mono and stereo are played)");
    return nullptr;
  }
  return MakeClip(rate, channels, std::move(samples));
}

std::shared_ptr<AudioClip> DecodeClip(std::span<const uint8_t> bytes, std::string& error) {
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return DecodeOgg(bytes, error);
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return DecodeWav(bytes, error);
  error = "neither a WAV nor an Ogg Vorbis file";
  return nullptr;
}

std::shared_ptr<AudioClip> LoadAudioClip(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "the file cannot be opened";
    return nullptr;
  }
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return DecodeClip(bytes, error);
}

}  // namespace Engine
