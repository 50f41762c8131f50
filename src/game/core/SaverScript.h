// A save point: a trigger volume that stores, under the preference "SavingIndex", the
// highest save-point index the player has walked through. The game manager puts the player
// back at that save point whenever a level starts.
//
// Level authors set: SavingIndex (growing along the level's route), and a trigger collider
// on the same object.
#pragma once

#include "platform/Physics.h"
#include "platform/Scene.h"

namespace Gravemoor {

class SaverScript : public Platform::Behaviour {
 public:
  int SavingIndex = 0;

  void OnTriggerEnter(Platform::Collider& other) override;

  static void Reflect(Platform::TypeBuilder<SaverScript>& t) {
    t.Field("SavingIndex", &SaverScript::SavingIndex).Range(0, 1000);
  }
};

}  // namespace Gravemoor
