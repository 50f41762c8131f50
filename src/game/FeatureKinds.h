// Each feature folder registers its own component kinds, under the names levels use, and
// declares what each needs from the level (core/Requirements.h).
#pragma once

#include "core/Requirements.h"
#include "platform/Scene.h"

namespace Gravemoor {

void RegisterCoreKinds(Platform::TypeRegistry& registry);  // the game manager, its save points and the sound board
void RegisterPlayerKinds(Platform::TypeRegistry& registry);  // the player: motor, look, hands and shared state
void RegisterInteractionKinds(Platform::TypeRegistry& registry);  // items, the interaction chooser and the inventory
void RegisterFurnitureKinds(Platform::TypeRegistry& registry);  // doors, the padlock, drawers, cabinets, boxes, hiding places, notes and ladders
void RegisterWeaponsKinds(Platform::TypeRegistry& registry);  // the flashlight, the pistol and its ammunition, the bat
void RegisterDemonsKinds(Platform::TypeRegistry& registry);  // demons and their spawner
void RegisterHudKinds(Platform::TypeRegistry& registry);  // the game canvas and the touch controls
void RegisterAtmosphereKinds(Platform::TypeRegistry& registry);  // flicker, blink, thunder, horror and scripted scares
void RegisterMenuKinds(Platform::TypeRegistry& registry);  // the settings panel, the main menu, the countdown and the win zone

}  // namespace Gravemoor
