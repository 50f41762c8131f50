/*
 * Makes the smaller levels of a picture and carries them inside its PNG. AddMipChain halves the
 * picture repeatedly with HalfOf, deflates the levels as one run of bytes and inserts them as a
 * chunk; ReadMipChain finds that chunk, inflates it and widens the texels to RGBA. No level sizes
 * are stored: the reader works out the total with ChainBytes, so that function and HalfOf must
 * halve alike.
 */
#include "engine/render/MipChain.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

// stb's library exports its deflate, though its header declares it only inside the writer.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int data_len, int* out_len, int quality);

namespace Engine {

namespace {

constexpr char kChunkType[4] = {'g', 'm', 'M', 'p'};
constexpr uint8_t kSrgbFlag = 1;

float ToLinear(uint8_t v) {
  // Built on the first call, so averaging costs a lookup per texel instead of a pow.
  static const auto table = [] {
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i) {
      float c = float(i) / 255;
      t[size_t(i)] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    }
    return t;
  }();
  return table[v];
}

uint8_t ToSrgb(float v) {
  v = v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
  return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

uint32_t BigEndian(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

void PutBigEndian(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// PNG's CRC-32 of a chunk's type and data.
uint32_t Crc(const uint8_t* data, size_t size) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xffffffffu;
  for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

// The data of the chain's chunk, or an empty span when the PNG has none (or is not a PNG).
std::span<const uint8_t> FindChunk(std::span<const uint8_t> png) {
  // Chunks start after the 8-byte signature, and each has 12 bytes around its data: length, type
  // and CRC. A chunk at 8 with 13 bytes of data puts the next one at 33.
  for (size_t at = 8; at + 12 <= png.size();) {
    uint32_t length = BigEndian(png.data() + at);
    // Subtracting from the size, rather than adding to the position, keeps a huge length from
    // wrapping; the loop condition keeps the difference from going below zero.
    if (length > png.size() - at - 12) break;
    if (std::memcmp(png.data() + at + 4, kChunkType, 4) == 0) return png.subspan(at + 8, length);
    at += 12 + length;
  }
  return {};
}

// A texel of `channels` bytes as RGBA, as stb widens pictures it decodes.
void Widen(const uint8_t* in, int channels, uint8_t* rgba) {
  bool grey = channels < 3;
  rgba[0] = in[0], rgba[1] = grey ? in[0] : in[1], rgba[2] = grey ? in[0] : in[2];
  rgba[3] = channels == 2 ? in[1] : channels == 4 ? in[3] : 255;
}

}  // namespace

MipLevel HalfOf(const MipLevel& from, int channels, bool srgb) {
  MipLevel to{std::max(1, from.width / 2), std::max(1, from.height / 2), {}};
  to.texels.resize(size_t(to.width) * size_t(to.height) * size_t(channels));
  for (int y = 0; y < to.height; ++y)
    for (int x = 0; x < to.width; ++x)
      for (int c = 0; c < channels; ++c) {
        // Alpha (the fourth channel) is coverage, never sRGB.
        bool light = srgb && c < 3;
        float sum = 0;
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) {
            // The clamp matters once a side is down to 1: a 4 x 1 level reads its only row twice,
            // so the sum still has four terms to divide by.
            int sx = std::min(x * 2 + dx, from.width - 1), sy = std::min(y * 2 + dy, from.height - 1);
            uint8_t v = from.texels[(size_t(sy) * size_t(from.width) + size_t(sx)) * size_t(channels) + size_t(c)];
            sum += light ? ToLinear(v) : float(v) / 255;
          }
        size_t at = (size_t(y) * size_t(to.width) + size_t(x)) * size_t(channels) + size_t(c);
        // Two black and two white texels average to 0.5, which is stored as 188 when averaged as
        // light and as 128 otherwise.
        to.texels[at] = light ? ToSrgb(sum / 4) : uint8_t(std::lround(sum / 4 * 255));
      }
  return to;
}

size_t ChainBytes(int width, int height, int channels) {
  size_t bytes = 0;
  // Level 0 is not counted. A 4 x 2 picture of 3 channels has levels of 2 x 1 and 1 x 1, so 6 + 3
  // = 9 bytes; a 1 x 1 picture gives 0.
  while (width > 1 || height > 1) {
    width = std::max(1, width / 2), height = std::max(1, height / 2);
    bytes += size_t(width) * size_t(height) * size_t(channels);
  }
  return bytes;
}

void AddMipChain(std::vector<uint8_t>& png, const MipLevel& picture, int channels, bool srgb) {
  std::vector<uint8_t> chain;
  for (MipLevel level = picture; level.width > 1 || level.height > 1;) {
    level = HalfOf(level, channels, srgb);
    chain.insert(chain.end(), level.texels.begin(), level.texels.end());
  }
  int packedSize = 0;
  unsigned char* packed = stbi_zlib_compress(chain.data(), int(chain.size()), &packedSize, 8);
  std::vector<uint8_t> chunk;
  // A chunk's length counts its data alone: the flag and channel bytes plus the stream, not the
  // type or the CRC.
  PutBigEndian(chunk, uint32_t(packedSize + 2));
  chunk.insert(chunk.end(), kChunkType, kChunkType + 4);
  chunk.push_back(srgb ? kSrgbFlag : 0);
  chunk.push_back(uint8_t(channels));
  chunk.insert(chunk.end(), packed, packed + packedSize);
  std::free(packed);
  // The CRC covers the type and data but not the length, hence the 4 bytes skipped.
  PutBigEndian(chunk, Crc(chunk.data() + 4, chunk.size() - 4));
  // IEND, the last chunk, is 12 bytes.
  png.insert(png.end() - 12, chunk.begin(), chunk.end());
}

bool ReadMipChain(std::span<const uint8_t> png, int width, int height, std::vector<uint8_t>& rgba, bool& srgb,
                  std::string& error) {
  rgba.clear();
  std::span<const uint8_t> chunk = FindChunk(png);
  // No chunk is no error: rgba stays empty and srgb is left as the caller had it.
  if (chunk.empty()) return true;
  // A chunk too short for its two leading bytes counts as 0 channels and is refused, which keeps
  // the read of the flags and the size - 2 below in range.
  int channels = chunk.size() >= 2 ? chunk[1] : 0;
  if (channels < 1 || channels > 4) return error = "its mip chain (the gmMp chunk) has no channel count from 1 to 4", false;
  srgb = (chunk[0] & kSrgbFlag) != 0;
  size_t expected = ChainBytes(width, height, channels);
  std::vector<uint8_t> chain(expected + 1);  // one byte over, so a longer stream shows
  int got = stbi_zlib_decode_buffer(reinterpret_cast<char*>(chain.data()), int(chain.size()),
                                    reinterpret_cast<const char*>(chunk.data() + 2), int(chunk.size() - 2));
  if (got < 0 || size_t(got) != expected)
    return error = "its mip chain (the gmMp chunk) does not hold the " + std::to_string(expected) + " bytes of levels a " +
                   std::to_string(width) + " x " + std::to_string(height) + " picture needs",
           false;
  size_t texels = expected / size_t(channels);
  rgba.resize(texels * 4);
  for (size_t i = 0; i < texels; ++i) Widen(chain.data() + i * size_t(channels), channels, rgba.data() + i * 4);
  return true;
}

}  // namespace Engine
