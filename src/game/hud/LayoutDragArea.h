// The touch layout editor's full-screen area under its buttons: a press picks a control, a
// drag moves it.
//
// Level authors set: layout (the TouchLayout).
#pragma once

#include "hud/TouchLayout.h"
#include "platform/Scene.h"
#include "platform/UI.h"

namespace Gravemoor {

class LayoutDragArea : public Platform::Behaviour, public Platform::IPointerDownHandler, public Platform::IDragHandler {
 public:
  Platform::Handle<TouchLayout> layout;
  void OnPointerDown(Platform::PointerEventData& e) override;
  void OnDrag(Platform::PointerEventData& e) override;

  static void Reflect(Platform::TypeBuilder<LayoutDragArea>& t) { t.Field("layout", &LayoutDragArea::layout).Required(); }
};

}  // namespace Gravemoor
