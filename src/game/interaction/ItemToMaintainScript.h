// The length of a press-and-hold repair (next to an ItemScript whose interactionType is
// PressAndHold): each second of holding removes 1/durationForMaintain of the item's
// progress image, so the repair takes durationForMaintain one-second steps.
//
// Level authors set: durationForMaintain. No methods for hooks.
#pragma once

#include "platform/Scene.h"

namespace Gravemoor {

class ItemToMaintainScript : public Platform::Behaviour {
 public:
  float durationForMaintain = 0;

  static void Reflect(Platform::TypeBuilder<ItemToMaintainScript>& t) {
    t.Field("durationForMaintain", &ItemToMaintainScript::durationForMaintain).Range(0, 3600);
  }
};

}  // namespace Gravemoor
