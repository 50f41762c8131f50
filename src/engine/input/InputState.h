// The input state of the current frame, built from events: SDL devices and input scripts
// push the same events, so both give the same state. BeginFrame turns the events queued
// since the previous frame into held / pressed / released flags, axes and touches.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/level/Project.h"
#include "platform/Input.h"

namespace Engine {

struct InputEvent {
  enum class Type {
    KeyDown, KeyUp,
    MouseDown, MouseUp,      // button
    MouseMove,               // position (absolute), delta (relative motion)
    TouchDown, TouchMove, TouchUp,  // finger, position
    DeviceAxis,              // axis name ("left stick x", "right stick y"...), value in -1..1
  };
  Type type = Type::KeyDown;
  Platform::KeyCode key = Platform::KeyCode::None;
  int button = 0;
  int finger = 0;
  Platform::Vector2 position;
  Platform::Vector2 delta;
  std::string axis;
  float value = 0;
};

class InputState {
 public:
  // Events are applied at the next BeginFrame, in the order pushed.
  void Push(InputEvent event);
  // Applies the queued events and updates the axes over dt unscaled seconds.
  void BeginFrame(float dt);
  void SetBindings(const std::vector<AxisBinding>& axes, const std::vector<ButtonBinding>& buttons);
  void SetScreenSize(int width, int height);

  // The queries behind Platform::Input, Cursor and Screen.
  bool Key(Platform::KeyCode k) const;
  bool KeyDown(Platform::KeyCode k) const;
  bool KeyUp(Platform::KeyCode k) const;
  bool Mouse(int button) const;
  bool MouseDown(int button) const;
  bool MouseUp(int button) const;
  float Axis(const std::string& name) const;
  float AxisRaw(const std::string& name) const;
  bool Button(const std::string& name) const;
  bool ButtonDown(const std::string& name) const;
  bool ButtonUp(const std::string& name) const;
  Platform::Vector2 MousePosition() const;
  const std::vector<Platform::Touch>& Touches() const;

  Platform::CursorLockMode lockMode = Platform::CursorLockMode::None;
  bool cursorVisible = true;
  int screenWidth = 1280, screenHeight = 720;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace Engine
