/*
 * Finds the object under the primary press and looks for a Selectable or EventTrigger on it; no
 * object gives false.
 */
#include "hud/WidgetPress.h"

#include "platform/UI.h"

namespace Gravemoor {

bool PressTakenByWidget() {
  const Platform::GameObject* widget = Platform::EventSystem::PrimaryPressWidget();
  return widget && (widget->GetComponent<Platform::Selectable>() || widget->GetComponent<Platform::EventTrigger>());
}

}  // namespace Gravemoor
