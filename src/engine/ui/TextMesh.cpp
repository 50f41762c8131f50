/*
 * Decodes a text, splits it at newlines and then at spaces into lines, and places a quad for each
 * visible glyph. Layout works in screen pixels, the atlas's own measure, and divides by
 * pixelsPerUnit when a quad is added. Measuring and placing use the same advances and kerning, so
 * the alignment fits what is drawn.
 */
#include "engine/ui/TextMesh.h"

#include <cmath>
#include <vector>

namespace Engine {

using Platform::TextAnchor;

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    auto lead = uint8_t(text[i]);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + size_t(extra) > text.size() - 1) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9. A bad
    // sequence skips one byte, so decoding resumes at the next.
    uint32_t c = extra == 0 ? lead : lead & (0x3Fu >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto b = uint8_t(text[i + size_t(k)]);
      ok = ok && (b >> 6) == 2;
      c = (c << 6) | (b & 0x3Fu);
    }
    out.push_back(ok ? c : 0xFFFD);
    i += ok ? size_t(extra) + 1 : 1;
  }
  return out;
}

namespace {

float Advance(const FontAtlas& atlas, const std::u32string& s) {
  float w = 0;
  for (size_t i = 0; i < s.size(); ++i) w += atlas.Find(s[i]).advance + (i ? atlas.Kerning(s[i - 1], s[i]) : 0);
  return w;
}

// Greedy breaking at spaces; a word longer than the width stands on a line of its own.
void BreakParagraph(const FontAtlas& atlas, const std::u32string& paragraph, float maxWidth, bool wrap,
                    std::vector<std::u32string>& lines) {
  if (!wrap) return lines.push_back(paragraph);
  std::u32string line;
  size_t start = 0;
  // Running to size() inclusive lets an empty paragraph produce one empty line, so blank lines
  // keep their height.
  while (start <= paragraph.size()) {
    size_t end = paragraph.find(U' ', start);
    if (end == std::u32string::npos) end = paragraph.size();
    std::u32string word = paragraph.substr(start, end - start);
    std::u32string candidate = line.empty() ? word : line + U' ' + word;
    if (!line.empty() && Advance(atlas, candidate) > maxWidth) {
      lines.push_back(line);
      line = word;
    } else {
      line = candidate;
    }
    start = end + 1;
  }
  lines.push_back(line);
}

// TextAnchor values count row by row in threes, so 5, MiddleRight, gives column 1 and row 0.5.
float Column(TextAnchor a) { return float(int(a) % 3) * 0.5f; }
float Row(TextAnchor a) { return float(int(a) / 3) * 0.5f; }

}  // namespace

void BuildTextMesh(const FontAtlas& atlas, const TextSettings& s, Platform::UIMesh& mesh) {
  float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 1;
  Platform::Rect px{s.rect.x * ppu, s.rect.y * ppu, s.rect.width * ppu, s.rect.height * ppu};
  std::vector<std::u32string> lines;
  std::u32string all = DecodeUtf8(s.text);
  for (size_t start = 0; start <= all.size();) {
    size_t end = all.find(U'\n', start);
    if (end == std::u32string::npos) end = all.size();
    BreakParagraph(atlas, all.substr(start, end - start), px.width, s.wrap, lines);
    start = end + 1;
  }
  float blockHeight = float(lines.size() - 1) * atlas.LineHeight() + atlas.Ascent() - atlas.Descent();
  // For a height of 100 and a block of 40, the middle row puts the top 30 below the rectangle's
  // top. A taller block centred this way overflows equally at both ends.
  float top = px.y + px.height - (px.height - blockHeight) * Row(s.alignment);
  float baseline = std::round(top - atlas.Ascent());
  for (const std::u32string& line : lines) {
    float pen = std::round(px.x + (px.width - Advance(atlas, line)) * Column(s.alignment));
    for (size_t i = 0; i < line.size(); ++i) {
      if (i) pen += atlas.Kerning(line[i - 1], line[i]);
      const FontAtlas::Glyph& g = atlas.Find(line[i]);
      float x = std::round(pen);  // glyphs on whole pixels stay sharp
      if (g.x1 > g.x0)
        mesh.AddQuad({(x + g.x0) / ppu, (baseline + g.y0) / ppu, (g.x1 - g.x0) / ppu, (g.y1 - g.y0) / ppu},
                     {g.u0, g.v0, g.u1 - g.u0, g.v1 - g.v0}, s.color);
      // The pen keeps its fraction; rounding it here would add up errors along the line.
      pen += g.advance;
    }
    baseline -= std::round(atlas.LineHeight());
  }
}

}  // namespace Engine
