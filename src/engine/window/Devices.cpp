/*
 * Translates SDL events into the engine's InputEvents and carries rumble and cursor settings back
 * to SDL. Translate handles keys, mouse and fingers itself and passes everything else to
 * Controller, which opens and closes pads and hands trigger axes on to Trigger. Open controllers,
 * finger slots and held triggers are remembered between events, so one object must see the events
 * in the order SDL gives them. Vertical values change direction on the way, because SDL counts y
 * downwards and the game counts it upwards.
 */
#include "engine/window/Devices.h"

#include <algorithm>

#include "engine/window/SdlLibrary.h"

namespace Engine {

using Platform::KeyCode;
using Type = InputEvent::Type;

namespace {

// SDL's controller buttons by position; false for one bindings cannot name (guide, paddles).
bool PadOf(Uint8 button, PadButton& out) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: out = PadButton::South; return true;
    case SDL_CONTROLLER_BUTTON_B: out = PadButton::East; return true;
    case SDL_CONTROLLER_BUTTON_X: out = PadButton::West; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = PadButton::North; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = PadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_START: out = PadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: out = PadButton::LeftStick; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: out = PadButton::RightStick; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = PadButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = PadButton::RightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = PadButton::DpadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = PadButton::DpadDown; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = PadButton::DpadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = PadButton::DpadRight; return true;
    // Here out stays unset, so a caller must test the result before reading it.
    default: return false;
  }
}

// The raw range is lopsided: 32767 gives exactly 1, but -32768 gives slightly less than -1, which
// the clamp corrects.
float StickValue(Sint16 raw) { return std::clamp(raw / 32767.0f, -1.0f, 1.0f); }

}  // namespace

Devices::~Devices() {
  // Controllers are opened from SDL's events, so SDL is loaded when there are any.
  for (auto& [id, controller] : controllers_) SdlLibrary::Get()->SDL_GameControllerClose(controller);
}

int Devices::MouseButtonOf(Uint8 sdlButton) {
  // SDL numbers the middle button before the right one and the game does the reverse, so
  // subtracting one from SDL's number would swap them.
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// Scancodes name a key's place on the keyboard, not the letter printed on it, so bindings keep
// their position across layouts. The runs of letters, digits and function keys are mapped by
// offset, which needs KeyCode to hold them in the same unbroken order: SDL_SCANCODE_D is 3 past A
// and becomes KeyCode::A + 3. Keys without a mapping give None.
KeyCode Devices::KeyOf(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return KeyCode(int(KeyCode::A) + (code - SDL_SCANCODE_A));
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return KeyCode(int(KeyCode::Alpha1) + (code - SDL_SCANCODE_1));
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return KeyCode(int(KeyCode::F1) + (code - SDL_SCANCODE_F1));
  switch (code) {
    // SDL puts 0 after 9, outside the run from 1 to 9 handled above.
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN: return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_DELETE: return KeyCode::Delete;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    default: return KeyCode::None;
  }
}

// A known finger keeps its slot for as long as it is down. With fingers in slots 0 and 1, lifting
// the first frees 0, the next press takes 0, and the other finger stays 1. Without create, an
// unknown finger gives -1.
int Devices::FingerSlot(SDL_FingerID id, bool create) {
  if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
  if (!create) return -1;
  // The lowest free slot, so the first finger down is always finger 0.
  int slot = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.second == slot; })) ++slot;
  fingers_[id] = slot;
  return slot;
}

void Devices::Translate(const SDL_Event& ev, int width, int height, std::vector<InputEvent>& out) {
  switch (ev.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      KeyCode key = KeyOf(ev.key.keysym.scancode);
      // A key held down makes SDL send further key-down events marked as repeats; only the first
      // one counts as a press.
      if (key != KeyCode::None && !ev.key.repeat) out.push_back(InputEvent::Key(key, ev.type == SDL_KEYDOWN));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches reach the game as fingers; SDL's copies of them as mouse clicks would count twice.
      if (ev.button.which == SDL_TOUCH_MOUSEID) break;
      int button = MouseButtonOf(ev.button.button);
      if (button >= 0) out.push_back(InputEvent::MouseButton(button, ev.type == SDL_MOUSEBUTTONDOWN));
      break;
    }
    case SDL_MOUSEMOTION: {
      if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
      // In a window 720 pixels high, y = 100 becomes 620. The movement has no origin, so it only
      // changes sign.
      out.push_back(InputEvent::MouseMotion({float(ev.motion.x), float(height - ev.motion.y)},
                                            {float(ev.motion.xrel), float(-ev.motion.yrel)}));
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only a press may claim a slot; a move or lift of a finger never seen going down is
      // dropped.
      int slot = FingerSlot(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
      if (slot < 0) break;
      Type phase = ev.type == SDL_FINGERDOWN ? Type::TouchDown : ev.type == SDL_FINGERUP ? Type::TouchUp : Type::TouchMove;
      // SDL gives finger positions as fractions of the window. At 1280 by 720, (0.25, 0.25)
      // becomes (320, 540).
      out.push_back(InputEvent::Touch(phase, slot, {ev.tfinger.x * width, (1 - ev.tfinger.y) * height},
                                      {ev.tfinger.dx * width, -ev.tfinger.dy * height}));
      // Frees the slot for the next press; without this, slot numbers would climb with every tap.
      if (ev.type == SDL_FINGERUP) fingers_.erase(ev.tfinger.fingerId);
      break;
    }
    default:
      Controller(ev, out);
  }
}

void Devices::Controller(const SDL_Event& ev, std::vector<InputEvent>& out) {
  switch (ev.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device, which is a device index, but for a removed one it is an instance id.
      // The map is therefore keyed by the instance id read from the opened controller, so that
      // removal can find it. A pad that cannot be opened is left out.
      if (const SdlLibrary* sdl = SdlLibrary::Get())
        if (SDL_GameController* c = sdl->SDL_GameControllerOpen(ev.cdevice.which))
          controllers_[sdl->SDL_JoystickInstanceID(sdl->SDL_GameControllerGetJoystick(c))] = c;
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // The handle is closed before its entry goes, since the map holds the pointer needed to
      // close it.
      if (auto it = controllers_.find(ev.cdevice.which); it != controllers_.end()) {
        SdlLibrary::Get()->SDL_GameControllerClose(it->second);
        controllers_.erase(it);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      PadButton pad;
      if (PadOf(ev.cbutton.button, pad)) out.push_back(InputEvent::Pad(pad, ev.type == SDL_CONTROLLERBUTTONDOWN));
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      float v = StickValue(ev.caxis.value);
      switch (ev.caxis.axis) {
        // Sticks report down as positive; the game's axes count up as positive.
        case SDL_CONTROLLER_AXIS_LEFTX: out.push_back(InputEvent::Stick(StickAxis::LeftX, v)); break;
        case SDL_CONTROLLER_AXIS_LEFTY: out.push_back(InputEvent::Stick(StickAxis::LeftY, -v)); break;
        case SDL_CONTROLLER_AXIS_RIGHTX: out.push_back(InputEvent::Stick(StickAxis::RightX, v)); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: out.push_back(InputEvent::Stick(StickAxis::RightY, -v)); break;
        // Triggers are axes in SDL but buttons to the game, so their values go through thresholds
        // instead of becoming Stick events.
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: Trigger(PadButton::RightTrigger, v, out); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: Trigger(PadButton::LeftTrigger, v, out); break;
        default: break;
      }
      break;
    }
    default:
      break;
  }
}

// Emits a pad event only when the held state flips. Values of 0.2, 0.6, 0.4 and 0.2 give nothing,
// a press, nothing (0.4 is still above the release threshold) and a release.
void Devices::Trigger(PadButton trigger, float value, std::vector<InputEvent>& out) {
  // The comparison serves as the index: 0 for the right trigger, 1 for the left.
  bool& wasHeld = triggerHeld_[trigger == PadButton::LeftTrigger];
  // Apart thresholds, so a trigger resting near the middle does not chatter.
  bool held = wasHeld ? value > 0.3f : value > 0.5f;
  if (held == wasHeld) return;
  wasHeld = held;
  out.push_back(InputEvent::Pad(trigger, held));
}

void Devices::Rumble(const InputState::Rumble& rumble) {
  const SdlLibrary* sdl = SdlLibrary::Get();
  if (!sdl) return;
  // Expects a strength from 0 to 1, as a larger one would not fit in 16 bits. Strength 0.5 for
  // 0.25 seconds becomes 32767 for 250 milliseconds, with both motors driven alike.
  auto motor = Uint16(rumble.strength * 0xFFFF);
  auto ms = Uint32(rumble.seconds * 1000);
  for (auto& [id, controller] : controllers_)
    if (sdl->SDL_GameControllerHasRumble(controller)) sdl->SDL_GameControllerRumble(controller, motor, motor, ms);
}

// Compares with the settings last applied, so repeated calls reach SDL only after a change. If SDL
// is not available nothing is recorded, and the change stays pending.
void Devices::ApplyCursor(SDL_Window* window, const InputState& state) {
  const SdlLibrary* sdl = SdlLibrary::Get();
  if (!sdl) return;
  if (state.lockMode != appliedLock_) {
    appliedLock_ = state.lockMode;
    // Offscreen windows refuse relative mode; the deltas still arrive from motion events.
    sdl->SDL_SetRelativeMouseMode(appliedLock_ == Platform::CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
    // Confining the pointer to the window applies to every mode but None, whereas relative motion
    // above is for Locked alone.
    if (window) sdl->SDL_SetWindowGrab(window, appliedLock_ != Platform::CursorLockMode::None ? SDL_TRUE : SDL_FALSE);
  }
  if (state.cursorVisible != appliedVisible_) {
    appliedVisible_ = state.cursorVisible;
    sdl->SDL_ShowCursor(appliedVisible_ ? SDL_ENABLE : SDL_DISABLE);
  }
}

}  // namespace Engine
