// The level rule that the volumes of things to use stay clear of each other, so that where
// the player stands says what E acts on.
#pragma once

void RegisterItemVolumeRule();
