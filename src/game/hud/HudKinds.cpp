#include "FeatureKinds.h"

#include "hud/GameCanvas.h"
#include "hud/NotesRead.h"
#include "hud/SimpleJoystick.h"
#include "hud/Touchpad.h"

namespace Gravemoor {

void RegisterHudKinds(Platform::TypeRegistry& registry) {
  registry
      .Add<GameCanvas>("GameCanvas")
      .Add<NotesRead>("NotesRead")
      .Add<SimpleJoystick>("SimpleJoystick")
      .Add<Touchpad>("Touchpad");
}

}  // namespace Gravemoor
