/*
 * Rewrites a HUD text in one pass from left to right.
 */
#include "hud/ButtonGlyphs.h"

#include "platform/Input.h"

namespace Gravemoor {

std::string WithButtonGlyphs(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    size_t open = text.find('{', at), close = open == text.npos ? open : text.find('}', open);
    if (close == text.npos) {
      out += text.substr(at);
      break;
    }
    // In "Press {Jump} now" open is 6 and close is 11, so the name is the 4 characters from 7 and
    // the scan goes on at 12.
    std::string glyph = Platform::Input::ButtonGlyph(text.substr(open + 1, close - open - 1));
    out += text.substr(at, open - at);
    out += glyph.empty() ? text.substr(open, close - open + 1) : std::string_view(glyph);
    at = close + 1;
  }
  return out;
}

}  // namespace Gravemoor
