// A cabinet that opens once by its clip "Open" and never closes; the item inside can be
// taken from one second after it opens. Opening removes its ItemScript at once and this
// component a second later: the cabinet is plain furniture from then on.
//
// Level authors set: itemInCabinet (optional). The cabinet carries an ItemScript of kind
// Cabinet, a sphere collider (its trigger volume), an Animation with "Open" and a
// BlinkEffect on itself or a child. isOpened is state. Hooks may call Open.
#pragma once

#include "platform/Scene.h"

namespace Gravemoor {

class BlinkEffect;

class CabinetScript : public Platform::Behaviour {
 public:
  bool isOpened = false;
  Platform::Handle<Platform::GameObject> itemInCabinet;

  void Start() override;
  void Open();
  Platform::Coroutine ActivateInsideCollider(Platform::Handle<BlinkEffect> effect);

  static void Reflect(Platform::TypeBuilder<CabinetScript>& t) {
    t.Field("isOpened", &CabinetScript::isOpened).State()
        .Field("itemInCabinet", &CabinetScript::itemInCabinet)
        .Method("Open", &CabinetScript::Open);
  }
};

}  // namespace Gravemoor
