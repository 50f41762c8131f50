/*
 * Passes a click on a list row to its dropdown, if there still is one.
 */
#include "platform/UI.h"

namespace Platform {

void DropdownItem::OnPointerClick(PointerEventData&) {
  if (owner) owner->Choose(index);
}

}  // namespace Platform
