// A drawer that slides open and shut by its clips "DrawerOpen" and "DrawerClose" (held by the
// drawer's own Animation). It may be locked like a door, and may hold an item that can be
// taken only from one second after the drawer starts opening (its collider is off until then).
//
// Level authors set: isLocked, KeyID_ToOpen, itemInDrawer (optional). The drawer carries an
// ItemScript of kind Drawer and a BlinkEffect on itself or a child. isOpened and LastTimeTry
// are state. Hooks may call Interact.
#pragma once

#include "platform/Scene.h"

namespace Gravemoor {

class BlinkEffect;

class DrawerScript : public Platform::Behaviour {
 public:
  bool isOpened = false;
  bool isLocked = false;
  int KeyID_ToOpen = 0;
  float LastTimeTry = 0;
  Platform::Handle<Platform::GameObject> itemInDrawer;

  void Start() override;
  // Closes an open drawer, or opens a closed one (at most once a second), unlocking it
  // with the key in hand.
  void Interact();
  Platform::Coroutine ActivateInsideCollider(Platform::Handle<BlinkEffect> effect);

  static void Reflect(Platform::TypeBuilder<DrawerScript>& t) {
    using D = DrawerScript;
    t.Field("isOpened", &D::isOpened).State()
        .Field("isLocked", &D::isLocked)
        .Field("KeyID_ToOpen", &D::KeyID_ToOpen)
        .Field("LastTimeTry", &D::LastTimeTry).State()
        .Field("itemInDrawer", &D::itemInDrawer)
        .Method("Interact", &D::Interact);
  }

 private:
  bool Unlock();
};

}  // namespace Gravemoor
