// The game's component kinds, registered once per process before the first level loads,
// and the game's own level checks (for `gravemoor --check`).
#pragma once

#include "platform/Scene.h"

void RegisterGameTypes();
