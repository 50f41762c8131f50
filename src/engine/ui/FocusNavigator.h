// A controller's d-pad in menus: it moves a focus among the shown widgets, and its select
// button presses the focused one. The moves are the project file's buttons "Menu Up",
// "Menu Down", "Menu Left", "Menu Right" and "Menu Select" (a project without them has no
// focus); the game decides what backs out of a menu.
//
// The focus exists only while a controller is the device used last and the cursor is free
// (a menu, the inventory, a screen of its own; never while the view follows the mouse). A
// press of select that presses a widget is used up (InputState::Consume): its release is no
// jump once the menu has closed. The
// first move focuses the widget nearest the top left; each move after goes to the nearest
// widget whose centre lies that way (within 45 degrees), keeping the focus where none does. Left and right
// change the focused slider or dropdown instead. A focused widget that is hidden, disabled
// or made not interactable loses the focus.
#pragma once

#include <vector>

#include "engine/content/Project.h"
#include "engine/input/InputState.h"
#include "platform/UI.h"

namespace Engine {

class FocusNavigator {
 public:
  // Whether the project binds the menu buttons; without them Update does nothing.
  void Configure(const Project& project);
  // `shown`: every widget that could take the focus this frame (active, enabled, interactable,
  // on an enabled canvas), in hierarchy order.
  void Update(InputState& input, const std::vector<Platform::Selectable*>& shown);
  void Reset() { focused_ = {}; }
  Platform::Selectable* Focused() const { return focused_.Get(); }

 private:
  void Focus(Platform::Selectable* widget);
  void Move(Platform::Vector2 way, const std::vector<Platform::Selectable*>& shown);

  bool configured_ = false;
  Platform::Handle<Platform::Selectable> focused_;
};

}  // namespace Engine
