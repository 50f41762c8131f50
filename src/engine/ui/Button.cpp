/*
 * Passes a click on to the onClick listeners while the button is interactable.
 */
#include "platform/UI.h"

namespace Platform {

void Button::OnPointerClick(PointerEventData&) {
  if (interactable) onClick.Invoke();
}

}  // namespace Platform
