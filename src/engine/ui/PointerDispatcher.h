// Turns the mouse and every finger into pointer events on widgets: each pointer is pressed,
// moved and released on its own, so several fingers work on several widgets at once.
//
// A press goes to the topmost widget under the pointer that takes the pointer, or to the
// nearest of its parents with a handler. Drags begin at the first movement and go to the
// pressed object until the release; a click needs the release over the pressed object
// (a touch the system cancels never clicks).
#pragma once

#include <functional>
#include <map>

#include "engine/input/InputState.h"
#include "platform/UI.h"

namespace Engine {

class PointerDispatcher {
 public:
  // The object of the topmost pointer target at a screen point, or nullptr.
  using Raycast = std::function<Platform::GameObject*(Platform::Vector2)>;

  void Update(const InputState& input, const Raycast& raycast);
  // Drops every pointer without events (a new level).
  void Reset() { *this = {}; }
  // The widget that took the press of the primary pointer (the mouse, or the finger that
  // also reads as mouse button 0), while it is held and in the frame it lifts; nullptr when
  // the press met no widget that answers the pointer.
  Platform::GameObject* PrimaryPressWidget() const { return primaryWidget_.Get(); }

 private:
  struct Pointer {
    Platform::PointerEventData data;
    Platform::Handle<Platform::GameObject> click, drag;
  };
  static constexpr int kMouse = -1;
  static constexpr int kNoPointer = -2;

  void Press(int id, Platform::Vector2 position, const Raycast& raycast);
  void Move(Pointer& p, Platform::Vector2 position);
  void Release(int id, Platform::Vector2 position, const Raycast& raycast, bool canClick = true);
  void UpdateTouches(const InputState& input, const Raycast& raycast);
  void UpdateMouse(const InputState& input, const Raycast& raycast);

  void TrackPrimary(int id, const Pointer& p);

  std::map<int, Pointer> pointers_;
  int primary_ = kNoPointer;
  bool primaryLifted_ = false;
  Platform::Handle<Platform::GameObject> primaryWidget_;
};

}  // namespace Engine
