/*
 * Builds a text's mesh from the glyph atlas the UI system picks for it, and names the anchor
 * values.
 */
#include "engine/scene/World.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiSystem.h"

namespace Platform {

const EnumInfo& Describe(TextAnchor) {
  static const EnumInfo e{"TextAnchor",
                          {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3}, {"MiddleCenter", 4},
                           {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}}};
  return e;
}

void Text::OnPopulateMesh(UIMesh& mesh) {
  mesh.Clear();
  auto* ui = Engine::World::CurrentService<Engine::UiSystem>();
  auto atlas = ui ? ui->AtlasFor(*this) : nullptr;
  if (!atlas || !Rect() || text.empty()) return;
  // Taken from the atlas, whose size is rounded and capped: 200 pixels for a font size of 300 give
  // about 0.67.
  float pixelsPerUnit = atlas->PixelSize() / float(fontSize);
  Engine::BuildTextMesh(*atlas, {text, Rect()->GetRect(), pixelsPerUnit, alignment, wrap, color * tint}, mesh);
}

}  // namespace Platform
