/*
 * Sends press, move, release, click and drag events from touches and the mouse to widget handlers.
 * Press decides which objects a pointer talks to, and Move and Release keep to them wherever the
 * pointer goes. pointers_ holds the pointers that are down, by finger id or kMouse. The primary
 * pointer is tracked apart from it, so that its widget can still be asked for after the release,
 * until the next Update.
 */
#include "engine/ui/PointerDispatcher.h"

#include <vector>

namespace Engine {

using namespace Platform;

namespace {

template <class Handler>
std::vector<Handler*> HandlersOn(GameObject* object) {
  // Gathered before any event is sent, so a handler that changes the object's components does not
  // disturb this loop.
  std::vector<Handler*> found;
  if (!object || !object->ActiveInHierarchy()) return found;
  for (auto& c : object->Components()) {
    auto* handler = dynamic_cast<Handler*>(c.get());
    auto* behaviour = dynamic_cast<Behaviour*>(c.get());
    if (handler && behaviour && behaviour->Enabled()) found.push_back(handler);
  }
  return found;
}

// The object itself or its nearest parent with a live handler of this kind.
template <class Handler>
GameObject* HandlerObject(GameObject* object) {
  for (Transform* t = object ? &object->transform() : nullptr; t; t = t->Parent())
    if (!HandlersOn<Handler>(&t->gameObject()).empty()) return &t->gameObject();
  return nullptr;
}

template <class Handler>
void Send(GameObject* object, PointerEventData& data, void (Handler::*event)(PointerEventData&)) {
  for (Handler* h : HandlersOn<Handler>(object)) (h->*event)(data);
}

}  // namespace

void PointerDispatcher::Update(const InputState& input, const Raycast& raycast) {
  if (primaryLifted_) primary_ = kNoPointer, primaryLifted_ = false, primaryWidget_ = nullptr;
  UpdateTouches(input, raycast);
  UpdateMouse(input, raycast);
}

void PointerDispatcher::UpdateTouches(const InputState& input, const Raycast& raycast) {
  for (const Touch& t : input.Touches()) {
    bool known = pointers_.count(t.fingerId) != 0;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      if (known) Release(t.fingerId, t.position, raycast, t.phase == TouchPhase::Ended);
    } else if (!known) {
      // A finger not yet known is pressed whatever its phase, so one still held after Reset
      // presses anew.
      Press(t.fingerId, t.position, raycast);
    } else {
      Move(pointers_[t.fingerId], t.position);
    }
  }
}

// While fingers are down the first of them also shows as mouse button 0; the fingers
// already have their own pointers, so the mouse stays out of it.
void PointerDispatcher::UpdateMouse(const InputState& input, const Raycast& raycast) {
  Vector2 at = input.MousePosition();
  bool pressed = pointers_.count(kMouse) != 0;
  if (!pressed && input.MouseDown(0) && input.Touches().empty()) {
    Press(kMouse, at, raycast);
    // Falls through, so a button pressed and released within one frame gets both events.
    pressed = true;
  }
  if (!pressed) return;
  if (input.MouseUp(0) || !input.Mouse(0)) Release(kMouse, at, raycast);
  else Move(pointers_[kMouse], at);
}

void PointerDispatcher::Press(int id, Vector2 position, const Raycast& raycast) {
  Pointer& p = pointers_[id];
  p.data = PointerEventData{};
  p.data.pointerId = id;
  p.data.position = p.data.pressPosition = position;
  GameObject* hit = raycast(position);
  // Each kind is looked up separately: a press can give the click to a button and the drag to a
  // parent of it.
  GameObject* down = HandlerObject<IPointerDownHandler>(hit);
  p.click = HandlerObject<IPointerClickHandler>(hit);
  p.drag = HandlerObject<IDragHandler>(hit);
  // Without a down handler, the click object stands in and receives the up event.
  p.data.pointerPress = down ? down : p.click.Get();
  // Done before the event goes out, so a handler can already ask for PrimaryPressWidget.
  TrackPrimary(id, p);
  Send(down, p.data, &IPointerDownHandler::OnPointerDown);
}

// The input reads the first pointer pressed while none is primary as mouse button 0.
void PointerDispatcher::TrackPrimary(int id, const Pointer& p) {
  // A second finger does not replace a held primary, but a press in the frame the primary lifts
  // does.
  if (primary_ != kNoPointer && !primaryLifted_) return;
  primary_ = id, primaryLifted_ = false;
  primaryWidget_ = p.data.pointerPress ? p.data.pointerPress : p.drag;
}

void PointerDispatcher::Move(Pointer& p, Vector2 position) {
  p.data.delta = position - p.data.position;
  if (p.data.delta == Vector2{}) return;
  p.data.position = position;
  // The position is kept up to date even when nothing takes the drag.
  if (!p.drag) return;
  if (!p.data.dragging) {
    p.data.dragging = true;
    Send(p.drag.Get(), p.data, &IBeginDragHandler::OnBeginDrag);
  }
  Send(p.drag.Get(), p.data, &IDragHandler::OnDrag);
}

void PointerDispatcher::Release(int id, Vector2 position, const Raycast& raycast, bool canClick) {
  // Works on a copy and erases the entry first, so the events below do not depend on the map.
  Pointer p = pointers_[id];
  pointers_.erase(id);
  if (id == primary_) primaryLifted_ = true;
  // The last movement is delivered before the up event, and may itself begin a drag.
  Move(p, position);
  p.data.delta = {};
  Send(p.data.pointerPress.Get(), p.data, &IPointerUpHandler::OnPointerUp);
  if (canClick && p.click && HandlerObject<IPointerClickHandler>(raycast(position)) == p.click.Get())
    Send(p.click.Get(), p.data, &IPointerClickHandler::OnPointerClick);
  // Sent after the up and click events, and only if a drag began.
  if (p.data.dragging) Send(p.drag.Get(), p.data, &IEndDragHandler::OnEndDrag);
}

}  // namespace Engine
