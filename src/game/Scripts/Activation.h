// Switching the objects a level may or may not have wired: an unset reference is left alone.
#pragma once

#include "platform/Scene.h"

namespace Gravemoor {

inline void SetActive(const Platform::Handle<Platform::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace Gravemoor
