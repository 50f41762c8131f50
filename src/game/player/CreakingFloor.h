// Loose boards: a box around its object (size, in the object's axes) where the floor creaks
// under the player's steps now and then, one of creaks played with the footstep.
//
// Level authors set: size, creaks (the clips) and chance (of a creak with each step, 0..1).
// The sound board asks Under whenever a footstep sounds.
#pragma once

#include <vector>

#include "platform/Scene.h"
#include "platform/Sound.h"

namespace Gravemoor {

class CreakingFloor : public Platform::Component {
 public:
  Platform::Vector3 size{2, 0.5f, 2};
  std::vector<Platform::AssetRef<Platform::AudioClip>> creaks;
  float chance = 0.3f;

  // The creaking floor a point stands on, if any.
  static const CreakingFloor* Under(Platform::Vector3 feet);

  static void Reflect(Platform::TypeBuilder<CreakingFloor>& t) {
    t.Field("size", &CreakingFloor::size)
        .Field("creaks", &CreakingFloor::creaks)
        .Field("chance", &CreakingFloor::chance).Range(0, 1);
  }
};

}  // namespace Gravemoor
