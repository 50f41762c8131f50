// A named button that an on-screen control presses and releases in place of a platform
// button of the same name ("Jump"). Like a key, it reads as down (and up) for one frame:
// the frame after the one in which it was pressed (released). Owned by the control; the
// registry only refers to it.
#pragma once

#include <string>

namespace Gravemoor {

class VirtualButton {
 public:
  explicit VirtualButton(std::string name);

  std::string Name;

  // Pressing a held button keeps its first press.
  void Press();
  // Also counts for a button that was never pressed.
  void Release();

  bool IsPressed() const { return isPressed_; }
  bool GetButton() const { return isPressed_; }
  bool GetButtonDown() const;
  bool GetButtonUp() const;

 private:
  bool isPressed_ = false;
  int _lastPressedFrame = -1;
  int _lastReleasedFrame = -1;
};

}  // namespace Gravemoor
