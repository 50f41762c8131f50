/*
 * Attaches a virtual SDL joystick whose userdata is this object, so SDL's callbacks reach the same
 * pad: one runs thumb, the other records the motor speeds. Without a joystick the setters and the
 * destructor do nothing.
 */
#include "testkit/VirtualPad.h"

#include <algorithm>
#include <cstdio>

namespace TestKit {

VirtualPad::VirtualPad() {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Gravemoor test pad";
  desc.userdata = this;
  desc.Update = &VirtualPad::Update;
  desc.Rumble = &VirtualPad::OnRumble;
  int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index >= 0) joystick_ = SDL_JoystickOpen(index);
  if (!joystick_) std::fprintf(stderr, "no virtual pad: %s\n", SDL_GetError());
  // Released triggers rest at the bottom of their raw range, not in its middle.
  SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
  SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
}

VirtualPad::~VirtualPad() {
  if (!joystick_) return;
  // The id is read while the joystick is still open. Detaching takes a device index, which can
  // shift as devices come and go, so the loop finds it again by id.
  SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
  SDL_JoystickClose(joystick_);
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
}

void VirtualPad::SetButton(SDL_GameControllerButton button, bool down) {
  if (joystick_) SDL_JoystickSetVirtualButton(joystick_, button, down);
}

void VirtualPad::SetAxis(SDL_GameControllerAxis axis, float value) {
  if (!joystick_) return;
  bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  // A trigger spans the whole raw range: 0 gives -32768, 1 gives 32767, and 0.5 gives -0.5, cut to
  // 0. A stick keeps 0 at its centre.
  float raw = trigger ? -32768 + std::clamp(value, 0.0f, 1.0f) * 65535 : std::clamp(value, -1.0f, 1.0f) * 32767;
  SDL_JoystickSetVirtualAxis(joystick_, axis, Sint16(raw));
}

void SDLCALL VirtualPad::Update(void* self) {
  auto* pad = static_cast<VirtualPad*>(self);
  if (pad->thumb) pad->thumb();
}

int SDLCALL VirtualPad::OnRumble(void* self, Uint16 low, Uint16 high) {
  static_cast<VirtualPad*>(self)->rumbles.push_back({low, high});
  return 0;
}

}  // namespace TestKit
