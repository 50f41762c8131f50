/*
 * Registers the game's component kinds, actions, level rules and start hook in one pass, however
 * often RegisterGameTypes is called.
 */
#include "GameTypes.h"

#include <mutex>

#include "core/LevelRules.h"
#include "FeatureKinds.h"
#include "core/Actions.h"
#include "core/Settings.h"

// Every feature's component kinds, the game's input actions, its level checks and what it does
// at start.
void RegisterGameTypes() {
  static std::once_flag once;
  // Concurrent callers wait here until the first has finished, so each returns to a filled
  // registry.
  std::call_once(once, [] {
    Platform::TypeRegistry& registry = Platform::TypeRegistry::Global();
    Gravemoor::RegisterCoreKinds(registry);
    Gravemoor::RegisterPlayerKinds(registry);
    Gravemoor::RegisterInteractionKinds(registry);
    Gravemoor::RegisterFurnitureKinds(registry);
    Gravemoor::RegisterWeaponsKinds(registry);
    Gravemoor::RegisterDemonsKinds(registry);
    Gravemoor::RegisterHudKinds(registry);
    Gravemoor::RegisterAtmosphereKinds(registry);
    Gravemoor::RegisterMenuKinds(registry);
    Gravemoor::Action::DeclareActions();
    RegisterLevelRules();
    // ApplyAtStart is handed over as a callback, not called at this point.
    Platform::Application::OnStart(Gravemoor::Settings::ApplyAtStart);
  });
}
