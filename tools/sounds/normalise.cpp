// normalise IN.wav OUT.wav LUFS: brings a clip sox made (32-bit float WAV) to a loudness,
// or as near as its peaks allow under -1 dBFS, and writes it as 16-bit PCM. Rounding, not
// dither, so the same input always gives the same bytes.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "Loudness.h"

namespace {

constexpr float kPeakCeiling = 0.8913f;  // -1 dBFS

struct Clip {
  int channels = 0, rate = 0;
  std::vector<float> samples;
};

uint32_t Read(const std::string& bytes, size_t at, int width) {
  uint32_t v = 0;
  for (int i = 0; i < width; ++i) v |= uint32_t(uint8_t(bytes[at + size_t(i)])) << (8 * i);
  return v;
}

// A float WAV as sox writes it: RIFF chunks, `fmt ` of format 3 (or extensible) and `data`.
bool Load(const char* path, Clip& clip, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") || bytes.compare(8, 4, "WAVE")) return error = "not a WAV file", false;
  int bits = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    std::string id = bytes.substr(at, 4);
    size_t size = Read(bytes, at + 4, 4), body = at + 8;
    if (body + size > bytes.size()) return error = "a chunk runs past the end", false;
    if (id == "fmt ") {
      clip.channels = int(Read(bytes, body + 2, 2));
      clip.rate = int(Read(bytes, body + 4, 4));
      bits = int(Read(bytes, body + 14, 2));
    } else if (id == "data") {
      if (bits != 32 || clip.channels < 1) return error = "expected 32-bit float samples", false;
      clip.samples.resize(size / 4);
      std::memcpy(clip.samples.data(), bytes.data() + body, clip.samples.size() * 4);
      return true;
    }
    at = body + size + (size & 1);
  }
  return error = "no data chunk", false;
}

void Put(std::ofstream& out, uint32_t value, int width) {
  for (int i = 0; i < width; ++i) out.put(char((value >> (8 * i)) & 0xFF));
}

void Save(const char* path, const Clip& clip, float gain) {
  uint32_t dataBytes = uint32_t(clip.samples.size() * 2);
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  Put(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);
  Put(out, 1, 2);
  Put(out, uint32_t(clip.channels), 2);
  Put(out, uint32_t(clip.rate), 4);
  Put(out, uint32_t(clip.rate * clip.channels * 2), 4);
  Put(out, uint32_t(clip.channels * 2), 2);
  Put(out, 16, 2);
  out.write("data", 4);
  Put(out, dataBytes, 4);
  for (float s : clip.samples) Put(out, uint32_t(int32_t(std::lround(double(s) * gain * 32767))), 2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: normalise IN.wav OUT.wav LUFS\n";
    return 2;
  }
  Clip clip;
  std::string error;
  if (!Load(argv[1], clip, error)) {
    std::cerr << argv[1] << ": " << error << "\n";
    return 1;
  }
  double loudness = Loudness::Integrated(clip.samples, clip.channels, clip.rate);
  float peak = Loudness::Peak(clip.samples);
  if (!std::isfinite(loudness) || peak <= 0) {
    std::cerr << argv[1] << ": the clip is silent\n";
    return 1;
  }
  float gain = float(std::pow(10.0, (std::stod(argv[3]) - loudness) / 20));
  // 16-bit rounding moves a sample by at most half a step; keep that under the ceiling too.
  gain = std::min(gain, (kPeakCeiling - 1.0f / 32767) / peak);
  Save(argv[2], clip, gain);
  return 0;
}
