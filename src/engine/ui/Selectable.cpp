/*
 * Tints the target graphic while pressed and restores it on release, even when interaction is off.
 */
#include "platform/UI.h"

namespace Platform {

void Selectable::Tint(Color c) {
  if (targetGraphic) targetGraphic->tint = c;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (interactable) Tint(pressedColor);
}

void Selectable::OnPointerUp(PointerEventData&) { Tint(normalColor); }

}  // namespace Platform
