/*
 * Rasterises two character ranges into one square coverage texture and answers glyph and kerning
 * lookups. Build checks the font, packs into ever larger squares until the glyphs fit, then fills
 * codepoints_ and glyphs_ in step, so that an index found in one serves the other. The atlas holds
 * on to the font because face_ points into its bytes, which Kerning reads for each new pair.
 * Kerning fills its cache from a const method, so threads sharing an atlas need a lock.
 */
#include "engine/ui/FontAtlas.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

struct Range {
  uint32_t first, count;
};
// Covers 32 to 126 and 160 to 383. The ranges must stay ascending, since Find does a binary
// search.
constexpr Range kRanges[] = {{32, 95}, {160, 224}};
constexpr int kMaxAtlas = 4096;

}  // namespace

struct FontAtlas::Face {
  stbtt_fontinfo info;
  float scale = 1;
};

bool IsTrueType(const std::vector<uint8_t>& data, std::string& error) {
  stbtt_fontinfo info;
  int offset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) {
    error = "not a TrueType font";
    return false;
  }
  return true;
}

std::shared_ptr<FontAtlas> FontAtlas::Build(std::shared_ptr<const Platform::Font> font, float pixelSize, std::string& error) {
  if (!IsTrueType(font->data, error)) return nullptr;
  auto atlas = std::make_shared<FontAtlas>();
  atlas->font_ = font;
  atlas->pixelSize_ = pixelSize;
  atlas->face_ = std::make_shared<Face>();
  stbtt_fontinfo& info = atlas->face_->info;
  stbtt_InitFont(&info, font->data.data(), stbtt_GetFontOffsetForIndex(font->data.data(), 0));
  // Here pixelSize is the em size. STBTT_POINT_SIZE below asks the packer for the same scale, so
  // metrics and glyphs agree.
  float scale = atlas->face_->scale = stbtt_ScaleForMappingEmToPixels(&info, pixelSize);
  int ascent, descent, lineGap;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  atlas->ascent_ = float(ascent) * scale, atlas->descent_ = float(descent) * scale, atlas->lineGap_ = float(lineGap) * scale;

  std::vector<stbtt_packedchar> packed;
  // The glyphs take about 110 squares of the pixel size (DejaVu Sans): start at the first side
  // that can hold that, since a pack that runs out of room has rasterised glyphs for nothing.
  int side = 256;
  while (side < kMaxAtlas && float(side) * float(side) < 110 * pixelSize * pixelSize) side *= 2;
  for (; side <= kMaxAtlas; side *= 2) {
    atlas->alpha_.assign(size_t(side) * size_t(side), 0);
    stbtt_pack_context pc;
    // One texel of padding keeps linear filtering from picking up a neighbouring glyph.
    stbtt_PackBegin(&pc, atlas->alpha_.data(), side, side, 0, 1, nullptr);
    packed.assign(95 + 224, {});
    stbtt_pack_range ranges[2];
    for (int i = 0; i < 2; ++i)
      ranges[i] = {STBTT_POINT_SIZE(pixelSize), int(kRanges[i].first), nullptr, int(kRanges[i].count),
                   packed.data() + (i ? 95 : 0), 0, 0};
    bool fits = stbtt_PackFontRanges(&pc, font->data.data(), 0, ranges, 2) != 0;
    stbtt_PackEnd(&pc);
    if (fits) {
      atlas->width_ = atlas->height_ = side;
      break;
    }
  }
  if (!atlas->width_) {
    error = "glyphs of size " + std::to_string(pixelSize) + " do not fit a texture";
    return nullptr;
  }
  float w = float(atlas->width_), h = float(atlas->height_);
  size_t i = 0;
  for (const Range& range : kRanges)
    for (uint32_t c = range.first; c < range.first + range.count; ++c, ++i) {
      const stbtt_packedchar& p = packed[i];
      atlas->codepoints_.push_back(c);
      // The packer's y grows downwards, so offsets change sign and swap: yoff -10 and yoff2 3
      // become a box from -3 to 10. The v coordinates swap to match.
      atlas->glyphs_.push_back({p.xoff, -p.yoff2, p.xoff2, -p.yoff, float(p.x0) / w, float(p.y1) / h, float(p.x1) / w,
                                float(p.y0) / h, p.xadvance});
    }
  return atlas;
}

// Looked up once per pair: the font's tables are slow to search every frame.
float FontAtlas::Kerning(uint32_t left, uint32_t right) const {
  // The left character fills the high half, so "AV" and "VA" get separate entries.
  uint64_t key = uint64_t(left) << 32 | right;
  auto it = kerning_.find(key);
  if (it != kerning_.end()) return it->second;
  float k = float(stbtt_GetCodepointKernAdvance(&face_->info, int(left), int(right))) * face_->scale;
  return kerning_[key] = k;
}

const FontAtlas::Glyph& FontAtlas::Find(uint32_t codepoint) const {
  auto it = std::lower_bound(codepoints_.begin(), codepoints_.end(), codepoint);
  // '?' lies in the first range, so this recursion ends after one step.
  if (it == codepoints_.end() || *it != codepoint) return Find('?');
  return glyphs_[size_t(it - codepoints_.begin())];
}

}  // namespace Engine
