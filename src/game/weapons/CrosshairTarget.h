// The demon a weapon strikes: the first collider met by the ray from the main camera through
// the crosshair (its position on the overlay canvas is a screen point), within reach and
// against the default raycast layers. Anything in front of the demon (a wall, a door, a
// prop) takes the shot instead.
#pragma once

namespace Gravemoor {

class DemonScript;

// nullptr when the ray meets nothing within reach, or something that is not a demon.
DemonScript* DemonUnderCrosshair(float reach);

}  // namespace Gravemoor
