// Lays a text out in a rectangle with a glyph atlas: lines, word wrap and alignment.
#pragma once

#include <string>

#include "engine/ui/FontAtlas.h"
#include "platform/UI.h"

namespace Engine {

struct TextSettings {
  std::string text;
  Platform::Rect rect;        // in the rectangle's units
  float pixelsPerUnit = 1;    // screen pixels per unit: the atlas is rasterised in pixels
  Platform::TextAnchor alignment = Platform::TextAnchor::UpperLeft;
  bool wrap = true;
  Platform::Color color;
};

// Appends one quad per visible glyph; pen positions fall on whole screen pixels.
void BuildTextMesh(const FontAtlas& atlas, const TextSettings& settings, Platform::UIMesh& mesh);

// The codepoints of UTF-8 text; a broken sequence reads as U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace Engine
