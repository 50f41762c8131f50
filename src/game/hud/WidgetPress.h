// Whether the press of the primary pointer (the mouse, or the first finger) belongs to a
// button of the HUD rather than to the world. The joystick and the look pad lie over the
// view of the world itself, so a tap on them still reaches what lies under it.
#pragma once

namespace Gravemoor {

bool PressTakenByWidget();

}  // namespace Gravemoor
