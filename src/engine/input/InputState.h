// The input state of the current frame, built from events: SDL devices and input scripts
// push the same events, so both give the same state. BeginFrame turns the events queued
// since the previous frame into held / pressed / released flags, axes and touches.
//
// Keys, mouse and controller buttons: a press and a release within one frame still read as
// down and as up in that frame. The first finger on the screen is also mouse button 0 and the primary pointer.
// Touches: a finger reads Began on its first frame and Ended (or Canceled) on its last; a
// finger that lifts in the frame it landed reads Began, then Ended one frame later.
// Named axes follow the project's AxisBinding list; several bindings may share a name (keys
// and a stick for "Horizontal"), and the one farthest from 0 wins.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Project.h"
#include "platform/Input.h"

namespace Engine {

// The analogue sticks a binding or a DeviceAxis event may name besides the mouse.
enum class StickAxis { LeftX, LeftY, RightX, RightY, Count };

struct InputEvent {
  enum class Type {
    KeyDown, KeyUp,
    MouseDown, MouseUp,      // button
    MouseMove,               // position (absolute), delta (relative motion; y up)
    TouchDown, TouchMove, TouchUp, TouchCancel,  // finger, position
    DeviceAxis,              // stick, value in -1..1
    PadDown, PadUp,          // pad: a game-controller button
  };
  Type type = Type::KeyDown;
  Platform::KeyCode key = Platform::KeyCode::None;
  int button = 0;
  int finger = 0;
  Platform::Vector2 position;
  Platform::Vector2 delta;
  StickAxis stick = StickAxis::LeftX;
  float value = 0;
  PadButton pad = PadButton::South;

  static InputEvent Key(Platform::KeyCode key, bool down) {
    InputEvent e;
    e.type = down ? Type::KeyDown : Type::KeyUp;
    e.key = key;
    return e;
  }
  static InputEvent MouseButton(int button, bool down) {
    InputEvent e;
    e.type = down ? Type::MouseDown : Type::MouseUp;
    e.button = button;
    return e;
  }
  static InputEvent MouseMotion(Platform::Vector2 position, Platform::Vector2 delta) {
    InputEvent e;
    e.type = Type::MouseMove;
    e.position = position, e.delta = delta;
    return e;
  }
  // type: TouchDown, TouchMove, TouchUp or TouchCancel.
  static InputEvent Touch(Type type, int finger, Platform::Vector2 position, Platform::Vector2 delta = {}) {
    InputEvent e;
    e.type = type, e.finger = finger, e.position = position, e.delta = delta;
    return e;
  }
  static InputEvent Pad(PadButton pad, bool down) {
    InputEvent e;
    e.type = down ? Type::PadDown : Type::PadUp;
    e.pad = pad;
    return e;
  }
  static InputEvent Stick(StickAxis stick, float value) {
    InputEvent e;
    e.type = Type::DeviceAxis;
    e.stick = stick, e.value = value;
    return e;
  }
};

// Device axis names as bindings and events write them ("mouse x", "left stick y"...).
struct DeviceAxisName {
  enum class Source { MouseX, MouseY, Stick } source;
  StickAxis stick;
};
bool ParseDeviceAxis(std::string_view name, DeviceAxisName& out);
// "left stick x"...
const char* StickName(StickAxis stick);

class InputState {
 public:
  static constexpr int kMouseButtons = Engine::kMouseButtons;

  InputState();
  ~InputState();
  InputState(const InputState&) = delete;
  InputState& operator=(const InputState&) = delete;

  // Events are applied at the next BeginFrame, in the order pushed.
  void Push(const InputEvent& event);
  // The events queued for the next BeginFrame, in order.
  const std::vector<InputEvent>& Pending() const;
  // Applies the queued events and updates the axes over dt unscaled seconds.
  void BeginFrame(float dt);
  // Replaces the named axes and buttons (the game's actions are buttons too). Returns one
  // line per unknown key or device axis, naming its binding; the rest of the bindings work,
  // and an unknown name reads nothing.
  std::vector<std::string> SetBindings(const std::vector<AxisBinding>& axes, const std::vector<ButtonBinding>& buttons,
                                       const std::vector<ButtonBinding>& actions = {});
  void SetScreenSize(int width, int height);

  // The queries behind Platform::Input, Cursor and Screen.
  bool Key(Platform::KeyCode k) const;
  bool KeyDown(Platform::KeyCode k) const;
  bool KeyUp(Platform::KeyCode k) const;
  bool Mouse(int button) const;
  bool MouseDown(int button) const;
  bool MouseUp(int button) const;
  // Unknown names read 0 / false, with one error in the log per name.
  float Axis(std::string_view name) const;
  float AxisRaw(std::string_view name) const;
  bool Button(std::string_view name) const;
  bool ButtonDown(std::string_view name) const;
  bool ButtonUp(std::string_view name) const;
  // Where the mouse or the first finger last was; the screen centre while the cursor is locked.
  Platform::Vector2 MousePosition() const;
  // The pointer's motion this frame.
  Platform::Vector2 MouseDelta() const;
  const std::vector<Platform::Touch>& Touches() const;
  Platform::InputDevice LastDevice() const;
  // The first binding of a button or action as the player knows it ("E", "Left click", "X"):
  // a controller's after a controller was used last, else the keyboard's or the mouse's;
  // empty if none.
  std::string Glyph(std::string_view name) const;

  // Uses up the press of the keys and buttons now held for this button or action: until each
  // is released it feeds no button or action, so its release reads as nobody's.
  void Consume(std::string_view name);

  struct Rumble {
    float strength = 0;  // 0..1
    float seconds = 0;
  };
  void RequestRumble(float strength, float seconds);
  // The shake asked for since the last call, for the devices to play; nullopt if none.
  std::optional<Rumble> TakeRumble();

  Platform::CursorLockMode lockMode = Platform::CursorLockMode::None;
  bool cursorVisible = true;
  int screenWidth = 1280, screenHeight = 720;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
