// One font rasterised at one pixel size into a texture of glyphs (stb_truetype's packer):
// Basic Latin, Latin-1 and Latin Extended-A; other characters show as '?'.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/UI.h"

namespace Engine {

class FontAtlas {
 public:
  struct Glyph {
    float x0, y0, x1, y1;  // box from the pen on the baseline, pixels, y up
    float u0, v0, u1, v1;  // texture coordinates of the box's lower left and upper right
    float advance;
  };

  // nullptr with `error` set when the font data is not a usable TrueType font.
  static std::shared_ptr<FontAtlas> Build(std::shared_ptr<const Platform::Font> font, float pixelSize, std::string& error);

  const Glyph& Find(uint32_t codepoint) const;
  // The adjustment of the pen between two characters ("AV" sits closer), in pixels.
  float Kerning(uint32_t left, uint32_t right) const;
  float PixelSize() const { return pixelSize_; }
  float Ascent() const { return ascent_; }
  float Descent() const { return descent_; }
  float LineHeight() const { return ascent_ - descent_ + lineGap_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Coverage, one byte per texel, row 0 at v = 0.
  const std::vector<uint8_t>& Alpha() const { return alpha_; }

 private:
  struct Face;
  std::shared_ptr<const Platform::Font> font_;
  std::shared_ptr<Face> face_;
  mutable std::unordered_map<uint64_t, float> kerning_;
  std::vector<uint32_t> codepoints_;
  std::vector<Glyph> glyphs_;
  float pixelSize_ = 0;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> alpha_;
};

// Checks that bytes hold a TrueType font; false with `error` saying why.
bool IsTrueType(const std::vector<uint8_t>& data, std::string& error);

}  // namespace Engine
