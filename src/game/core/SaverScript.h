// A save point: a trigger volume that stores, under the preference "SavingIndex", the
// highest save-point index the player has walked through in this level ("SavingLevel"). The
// game manager puts the player back at that save point whenever the level starts again; any
// other level starts at its own beginning.
//
// A start puts back only the player: the level itself starts over. What the route had
// opened or switched on by the time the player came here, and cannot be done again from
// here (a door latched from the other side, say), the hook eventWhenStartedHere redoes.
//
// Level authors set: SavingIndex (growing along the level's route), eventWhenStartedHere,
// and a trigger collider on the same object.
#pragma once

#include "platform/Physics.h"
#include "platform/Scene.h"

namespace Gravemoor {

class SaverScript : public Platform::Behaviour {
 public:
  int SavingIndex = 0;
  Platform::EventHook eventWhenStartedHere;

  void OnTriggerEnter(Platform::Collider& other) override;

  static void Reflect(Platform::TypeBuilder<SaverScript>& t) {
    t.Field("SavingIndex", &SaverScript::SavingIndex).Range(0, 1000)
        .Field("eventWhenStartedHere", &SaverScript::eventWhenStartedHere);
  }
};

}  // namespace Gravemoor
