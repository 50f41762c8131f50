/*
 * Switches a state, shows it by tinting the graphic, and notifies after the change; setting the
 * same state does nothing.
 */
#include "platform/UI.h"

namespace Platform {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  ShowState();
  Notify(onValueChanged, Argument::Of(on));
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (interactable) SetIsOn(!isOn_);
}

void Toggle::ShowState() {
  if (graphic) graphic->tint = isOn_ ? Color::White() : Color::Clear();
}

}  // namespace Platform
