/*
 * Changes the global cursor state on each enable; disabling does not restore it.
 */
#include "menu/ShowCursorOnEnable.h"

#include "platform/Input.h"

namespace Gravemoor {

void ShowCursorOnEnable::OnEnable() {
  Platform::Cursor::SetLockState(Platform::CursorLockMode::Confined);
  Platform::Cursor::SetVisible(true);
}

}  // namespace Gravemoor
