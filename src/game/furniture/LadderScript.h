// A ladder the player can carry to a ladder place (next to an ItemScript of kind Ladder).
// Picking it up is the item's; standing it at a place is the ladder place's (an item of kind LadderPuttingArea),
// which sets isPut and removes this component and the item: the ladder is then plain
// level geometry.
//
// Level authors set nothing here; StartingScale is recorded when the level starts.
#pragma once

#include "platform/Scene.h"

namespace Gravemoor {

class LadderScript : public Platform::Behaviour {
 public:
  Platform::Vector3 StartingScale;
  bool isPut = false;

  void Start() override { StartingScale = transform().LocalScale(); }

  static void Reflect(Platform::TypeBuilder<LadderScript>& t) {
    t.Field("StartingScale", &LadderScript::StartingScale).State().Field("isPut", &LadderScript::isPut).State();
  }
};

}  // namespace Gravemoor
