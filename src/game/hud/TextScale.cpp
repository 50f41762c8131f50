/*
 * Scales texts from sizes recorded once, before the first change.
 */
#include "hud/TextScale.h"

#include <cmath>

#include "core/Settings.h"

namespace Gravemoor {

void TextScale::Apply(const Platform::GameObject& root) {
  const float scale = Settings::TextScales[size_t(Settings::TextSize.Read())];
  // applied_ starts at 1, so nothing is gathered until another factor is chosen. At 1.25, size 14
  // gives 17.5, rounded to 18.
  if (scale == applied_) return;
  if (!gathered_)
    for (Platform::Text* text : root.GetComponentsInChildren<Platform::Text>(true))
      authored_.emplace_back(text, text->fontSize);
  gathered_ = true;
  applied_ = scale;
  for (auto& [text, size] : authored_)
    if (text) text->fontSize = int(std::lround(float(size) * scale));
}

}  // namespace Gravemoor
