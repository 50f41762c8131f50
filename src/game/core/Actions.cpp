/*
 * Declares each action of Actions.h to the runtime as a name with a sentence on what its button
 * does.
 */
#include "core/Actions.h"

#include "platform/Input.h"

namespace Gravemoor::Action {

void DeclareActions() {
  using Platform::Input::DeclareAction;
  // The text only describes: "on release" and "held" set no timing, since DeclareAction gets just
  // the name and this sentence. Whether a press, a hold or a release counts is decided where the
  // game reads the button, so a change there needs its wording changed here.
  DeclareAction(Interact, "acts on the object whose prompt is shown (on release)");
  DeclareAction(Repair, "held: repairs the object whose prompt asks for it");
  DeclareAction(Fire, "fires the pistol or swings the bat (on release)");
  DeclareAction(Flashlight, "switches the flashlight in hand on or off (on release)");
  DeclareAction(Burst, "held: the flashlight's ultraviolet burst");
  DeclareAction(Inventory, "opens or closes the inventory");
  DeclareAction(InventoryLeft, "turns the open inventory to the previous item (on release)");
  DeclareAction(InventoryRight, "turns the open inventory to the next item (on release)");
  DeclareAction(Pause, "opens or closes the pause menu");
  DeclareAction(Jump, "jumps, where the level allows (on release)");
  DeclareAction(Crouch, "crouches or stands up, where the level allows (on release)");
  DeclareAction(Sprint, "held: sprints on stamina, where the level allows");
  DeclareAction(BreakFree, "each press: a tap toward tearing free of a demon that caught the player");
  DeclareAction(TryPadlock, "stops the padlock's swinging pointer, to try the mark (on release)");
  DeclareAction(Back, "leaves the open menu: a note read again, the notes list, the settings, the pause menu, the inventory");
}

}  // namespace Gravemoor::Action
