#include "engine/sound/ClipDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/Log.h"

#include <vorbis/vorbisfile.h>

namespace Engine {

using Platform::AudioClip;

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatALaw = 6;
constexpr uint16_t kFormatMuLaw = 7;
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

// Names of the compressed WAV formats recorders and converters commonly write, so that a
// refusal says what the file is rather than a number.
const char* FormatName(uint16_t tag) {
  switch (tag) {
    case 0x0002: return "Microsoft ADPCM";
    case 0x0011: return "IMA ADPCM";
    case 0x0031: return "GSM 6.10";
    case 0x0040: return "G.721 ADPCM";
    case 0x0050: return "MPEG audio";
    case 0x0055: return "MP3";
    case 0x0092: return "Dolby AC-3";
    case 0x00FF: return "AAC";
    case 0x0161: return "Windows Media Audio";
    case 0xF1AC: return "FLAC";
    default: return nullptr;
  }
}

int16_t FromFloat(double v) {
  if (!std::isfinite(v)) return 0;
  return int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
}

// G.711 companding: eight bits expand to a 14-bit (A-law 13-bit) linear value.
int16_t FromALaw(uint8_t a) {
  a ^= 0x55;
  int exponent = (a >> 4) & 7, mantissa = a & 15;
  int magnitude = exponent == 0 ? (mantissa << 4) + 8 : ((mantissa << 4) + 0x108) << (exponent - 1);
  return int16_t((a & 0x80) ? magnitude : -magnitude);
}
int16_t FromMuLaw(uint8_t u) {
  u = uint8_t(~u);
  int exponent = (u >> 4) & 7, mantissa = u & 15;
  int magnitude = (((mantissa << 3) + 0x84) << exponent) - 0x84;
  return int16_t((u & 0x80) ? -magnitude : magnitude);
}

// Turns the data chunk into 16-bit samples; false if the format is not one we play.
bool ConvertSamples(const WavFormat& f, const uint8_t* data, size_t size, std::vector<int16_t>& out,
                    std::string& error) {
  size_t width = size_t(f.bits / 8);
  bool pcm = f.tag == kFormatPcm && f.bits % 8 == 0 && f.bits >= 8 && f.bits <= 32;
  bool floating = f.tag == kFormatFloat && (f.bits == 32 || f.bits == 64);
  bool companded = (f.tag == kFormatALaw || f.tag == kFormatMuLaw) && f.bits == 8;
  if (!pcm && !floating && !companded) {
    if (const char* name = FormatName(f.tag))
      error = Platform::Concat("fmt chunk: ", name, " is not supported (PCM, float, A-law or mu-law)");
    else if (f.tag == kFormatPcm || f.tag == kFormatFloat || companded)
      error = Platform::Concat("fmt chunk: ", f.bits, "-bit ", f.tag == kFormatFloat ? "float" : "PCM",
                               " samples are not supported (8/16/24/32-bit PCM or 32/64-bit float)");
    else
      error = Platform::Concat("fmt chunk: sample format ", f.tag, " is not supported (PCM, float, A-law or mu-law)");
    return false;
  }
  out.resize(size / width);
  for (size_t i = 0; i < out.size(); ++i) {
    const uint8_t* p = data + i * width;
    if (f.tag == kFormatALaw) out[i] = FromALaw(*p);
    else if (f.tag == kFormatMuLaw) out[i] = FromMuLaw(*p);
    else if (f.bits == 8) out[i] = int16_t((int(*p) - 128) << 8);  // 8-bit PCM is unsigned
    else if (pcm) out[i] = int16_t(U16(p + width - 2));  // keep the top 16 bits of wider samples
    else if (f.bits == 32) {
      uint32_t bits = U32(p);
      float v;
      std::memcpy(&v, &bits, sizeof v);
      out[i] = FromFloat(v);
    } else {
      uint64_t bits = uint64_t(U32(p)) | uint64_t(U32(p + 4)) << 32;
      double v;
      std::memcpy(&v, &bits, sizeof v);
      out[i] = FromFloat(v);
    }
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

namespace {

// The logical streams of an Ogg file, found from its page headers: chained files hold
// several streams one after the other, and a cut-off file stops without an end page.
struct OggLayout {
  std::vector<size_t> streamStarts;  // byte offset of each stream's first page
  bool ended = false;                // the last stream's end-of-stream page was seen
  size_t cutAt = 0;                  // where a torn page begins, or 0
};

OggLayout ScanOgg(std::span<const uint8_t> bytes) {
  OggLayout layout;
  size_t at = 0;
  while (at + 27 <= bytes.size() && std::memcmp(bytes.data() + at, "OggS", 4) == 0) {
    uint8_t flags = bytes[at + 5];
    size_t segments = bytes[at + 26];
    if (at + 27 + segments > bytes.size()) break;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += bytes[at + 27 + i];
    size_t next = at + 27 + segments + body;
    if (next > bytes.size()) break;
    if (flags & 2) layout.streamStarts.push_back(at);  // beginning of a stream
    layout.ended = (flags & 4) != 0;                   // end of a stream
    at = next;
  }
  if (at < bytes.size()) layout.cutAt = at;
  return layout;
}

struct Decoded {
  int channels = 0, rate = 0;
  std::vector<int16_t> samples;
};

// The reference decoder, which refuses a corrupt stream with an error where a lighter one
// crashed on fuzzed files; it reads the bytes in memory through this callback.
struct MemoryStream {
  std::span<const uint8_t> bytes;
  size_t at = 0;

  static size_t Read(void* out, size_t size, size_t count, void* self) {
    auto& s = *static_cast<MemoryStream*>(self);
    size_t n = std::min(size * count, s.bytes.size() - s.at);
    std::memcpy(out, s.bytes.data() + s.at, n);
    s.at += n;
    return size ? n / size : 0;
  }
};

bool DecodeVorbis(std::span<const uint8_t> bytes, Decoded& out, std::string& why) {
  MemoryStream stream{bytes};
  // Read straight through, as a stream: a file cut off before its end still plays up to the cut.
  ov_callbacks callbacks{MemoryStream::Read, nullptr, nullptr, nullptr};
  OggVorbis_File file;
  if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) < 0) {
    why = "not a valid Ogg Vorbis stream";
    return false;
  }
  const vorbis_info* info = ov_info(&file, -1);
  out.channels = info ? info->channels : 0;
  out.rate = info ? int(info->rate) : 0;
  char block[8192];
  int link = 0;
  for (long n; out.channels >= 1 && out.channels <= 2 && (n = ov_read(&file, block, sizeof block, 0, 2, 1, &link)) != 0;) {
    if (n == OV_HOLE) continue;  // a gap in the data: play on after it
    if (n < 0) break;            // the rest cannot be decoded: keep what came before
    auto* samples = reinterpret_cast<const int16_t*>(block);
    out.samples.insert(out.samples.end(), samples, samples + n / 2);
  }
  ov_clear(&file);
  return true;
}

}  // namespace

std::shared_ptr<AudioClip> DecodeOgg(std::span<const uint8_t> bytes, std::string& error, std::string* warning) {
  if (bytes.size() > size_t(std::numeric_limits<int>::max())) {
    error = "file too large";
    return nullptr;
  }
  OggLayout layout = ScanOgg(bytes);
  if (layout.streamStarts.empty()) layout.streamStarts.push_back(0);
  // Each stream of a chained file decodes on its own; they play one after the other.
  Decoded whole;
  for (size_t i = 0; i < layout.streamStarts.size(); ++i) {
    size_t begin = layout.streamStarts[i];
    size_t end = i + 1 < layout.streamStarts.size() ? layout.streamStarts[i + 1] : bytes.size();
    Decoded part;
    std::string why;
    if (!DecodeVorbis(bytes.subspan(begin, end - begin), part, why)) {
      error = layout.streamStarts.size() > 1
                  ? Platform::Concat("stream ", i + 1, " of the chained file (at byte ", begin, "): ", why)
                  : why;
      return nullptr;
    }
    if (part.channels != 1 && part.channels != 2) {
      error = Platform::Concat("Ogg Vorbis stream has ", part.channels, " channels (only mono and stereo are played)");
      return nullptr;
    }
    if (i > 0 && (part.channels != whole.channels || part.rate != whole.rate)) {
      error = Platform::Concat("stream ", i + 1, " of the chained file (at byte ", begin, ") has ", part.channels,
                               " channels at ", part.rate, " Hz, the first ", whole.channels, " at ", whole.rate,
                               " Hz: a clip has one format");
      return nullptr;
    }
    whole.channels = part.channels, whole.rate = part.rate;
    whole.samples.insert(whole.samples.end(), part.samples.begin(), part.samples.end());
  }
  if ((layout.cutAt || !layout.ended) && warning)
    *warning = Platform::Concat("the Ogg stream ends early (",
                                layout.cutAt ? Platform::Concat("a torn page at byte ", layout.cutAt) : "no end-of-stream page",
                                "): only the ", whole.samples.size() / size_t(whole.channels), " frames before it play");
  return MakeClip(whole.rate, whole.channels, std::move(whole.samples));
}

std::shared_ptr<AudioClip> DecodeClip(std::span<const uint8_t> bytes, std::string& error, std::string* warning) {
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return DecodeOgg(bytes, error, warning);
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
  std::string warning;
  auto clip = DecodeClip(bytes, error, &warning);
  if (clip && !warning.empty()) Platform::Log::Warning(file.string(), ": ", warning);
  return clip;
}

}  // namespace Engine
