// For a screen the player answers with the pointer after the game has locked the cursor
// (the desktop scheme locks and hides it at level start): the win screen and the
// time-up screen, whose components only show them. When the screen comes up the cursor is
// confined to the window and shown, so that its buttons can be clicked.
//
// Level authors set nothing; put it on the screen's own object.
#pragma once

#include "platform/Scene.h"

namespace Gravemoor {

class ShowCursorOnEnable : public Platform::Behaviour {
 public:
  void OnEnable() override;

  static void Reflect(Platform::TypeBuilder<ShowCursorOnEnable>&) {}
};

}  // namespace Gravemoor
