// Switching the objects a level may or may not have wired: an unset reference is left alone.
#pragma once

#include "platform/Scene.h"

namespace Gravemoor {

inline void SetActive(const Platform::Handle<Platform::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
// The object a referenced component (a widget, say) sits on.
template <class T>
void SetActive(const Platform::Handle<T>& component, bool active) {
  if (component) component->gameObject().SetActive(active);
}

}  // namespace Gravemoor
