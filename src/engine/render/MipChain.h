// A picture's mip chain: each level half the one before (rounded down, at least 1 a side),
// down to 1 x 1. The build paints its pictures with their chains made once and carried in
// the PNG file itself, in a private ancillary chunk that other PNG readers skip:
//
//   "gmMp" chunk: 1 byte of flags (1: colours averaged as light, for sRGB colour pictures),
//   1 byte of channels a texel (the PNG's own: 1 grey, 2 grey and alpha, 3 RGB, 4 RGBA),
//   then a zlib stream of levels 1 to the last, rows from the top.
//
// A picture without it has its chain made on the CPU when it is uploaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

struct MipLevel {
  int width = 0, height = 0;
  std::vector<uint8_t> texels;
};

// The next smaller level, each texel the mean of the (up to) four it covers; with `srgb` the
// first three channels are averaged as light, not as their sRGB numbers, as a GPU filters them.
MipLevel HalfOf(const MipLevel& from, int channels, bool srgb);

// Bytes of levels 1 to the last of a picture of that size, `channels` bytes a texel.
size_t ChainBytes(int width, int height, int channels);

// PNG bytes as written by any encoder, with the chain of their picture added before the end.
void AddMipChain(std::vector<uint8_t>& png, const MipLevel& picture, int channels, bool srgb);

// The chain a PNG carries, as RGBA8 (empty when it carries none); false with `error` when its
// chunk is damaged or does not fit a picture of that size.
bool ReadMipChain(std::span<const uint8_t> png, int width, int height, std::vector<uint8_t>& rgba, bool& srgb,
                  std::string& error);

}  // namespace Engine
