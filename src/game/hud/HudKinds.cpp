#include "FeatureKinds.h"

#include "hud/GameCanvas.h"
#include "hud/SimpleJoystick.h"
#include "hud/Touchpad.h"

namespace Gravemoor {

void RegisterHudKinds(Platform::TypeRegistry& registry) {
  registry
      .Add<GameCanvas>("GameCanvas")
      .Add<SimpleJoystick>("SimpleJoystick")
      .Add<Touchpad>("Touchpad");
}

}  // namespace Gravemoor
