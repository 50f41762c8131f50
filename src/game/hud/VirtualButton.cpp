#include "hud/VirtualButton.h"

#include <utility>

#include "platform/Scene.h"

namespace Gravemoor {

namespace {
int Frame() { return int(Platform::Time::FrameCount()); }
// Events of frame N are read during frame N + 1, as the platform reads its devices.
bool LastFrame(int frame) { return frame != -1 && frame == Frame() - 1; }
}  // namespace

VirtualButton::VirtualButton(std::string name) : Name(std::move(name)) {}

void VirtualButton::Press() {
  if (isPressed_) return;
  isPressed_ = true;
  _lastPressedFrame = Frame();
}

void VirtualButton::Release() {
  isPressed_ = false;
  _lastReleasedFrame = Frame();
}

bool VirtualButton::GetButtonDown() const { return LastFrame(_lastPressedFrame); }
bool VirtualButton::GetButtonUp() const { return LastFrame(_lastReleasedFrame); }

}  // namespace Gravemoor
