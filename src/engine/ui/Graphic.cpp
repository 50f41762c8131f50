/*
 * Builds rectangle meshes for widgets: AddQuad appends to what the mesh holds, while
 * OnPopulateMesh clears it first and leaves it empty when there is no rectangle.
 */
#include "platform/UI.h"

namespace Platform {

void UIMesh::AddQuad(Rect r, Rect uv, Color color) {
  auto first = uint32_t(vertices.size());
  vertices.push_back({{r.x, r.y}, {uv.x, uv.y}, color});
  vertices.push_back({{r.x, r.y + r.height}, {uv.x, uv.y + uv.height}, color});
  vertices.push_back({{r.x + r.width, r.y + r.height}, {uv.x + uv.width, uv.y + uv.height}, color});
  vertices.push_back({{r.x + r.width, r.y}, {uv.x + uv.width, uv.y}, color});
  // Both triangles share a diagonal; after four earlier vertices they are 4, 5, 6 and 4, 6, 7.
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + i);
}

void Graphic::OnPopulateMesh(UIMesh& mesh) {
  mesh.Clear();
  if (auto* r = Rect()) mesh.AddQuad(r->GetRect(), {0, 0, 1, 1}, color * tint);
}

}  // namespace Platform
