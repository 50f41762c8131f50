// The desktop trigger shared by the pistol and the bat: a release of the left mouse button,
// while the weapon is grabbed, the player is not hiding and the desktop scheme is in use,
// unless the press went to a widget (the inventory's Use or Drop).
// A release that ends a busy (press-and-hold) interaction clears the busy flag instead.
#pragma once

namespace Gravemoor {

// True when this frame's release should fire or swing.
bool WeaponClickReleased(bool isGrabbed);

}  // namespace Gravemoor
