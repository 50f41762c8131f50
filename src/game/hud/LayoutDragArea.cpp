/*
 * Forwards presses as screen positions and drags as movements to the layout, if set.
 */
#include "hud/LayoutDragArea.h"

namespace Gravemoor {

void LayoutDragArea::OnPointerDown(Platform::PointerEventData& e) {
  if (layout) layout->Pick(e.position);
}

void LayoutDragArea::OnDrag(Platform::PointerEventData& e) {
  if (layout) layout->Drag(e.delta);
}

}  // namespace Gravemoor
