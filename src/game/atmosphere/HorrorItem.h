// Marks its object as a source of horror: the horror detector swells the breathing and
// rattling loops, shakes props and flickers lights as the nearest such object comes near.
// It has no fields and does nothing by itself.
#pragma once

#include "platform/Scene.h"

namespace Gravemoor {

class HorrorItem : public Platform::Behaviour {
 public:
  static void Reflect(Platform::TypeBuilder<HorrorItem>&) {}
};

}  // namespace Gravemoor
