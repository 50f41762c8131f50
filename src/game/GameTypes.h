// The game's component kinds, registered once per process before the first level loads.
#pragma once

#include "platform/Scene.h"

void RegisterGameTypes();
