/*
 * Adds the HUD's behaviour classes to the type registry, each under a string equal to its class
 * name; a new HUD behaviour needs its own entry in this chain.
 */
#include "FeatureKinds.h"

#include "hud/GameCanvas.h"
#include "hud/LayoutDragArea.h"
#include "hud/NotesRead.h"
#include "hud/SimpleJoystick.h"
#include "hud/Subtitles.h"
#include "hud/TouchLayout.h"
#include "hud/Touchpad.h"

namespace Gravemoor {

void RegisterHudKinds(Platform::TypeRegistry& registry) {
  registry
      .Add<GameCanvas>("GameCanvas")
      .Add<LayoutDragArea>("LayoutDragArea")
      .Add<NotesRead>("NotesRead")
      .Add<SimpleJoystick>("SimpleJoystick")
      .Add<Subtitles>("Subtitles")
      .Add<Touchpad>("Touchpad")
      .Add<TouchLayout>("TouchLayout");
}

}  // namespace Gravemoor
