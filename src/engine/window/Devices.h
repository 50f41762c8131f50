// The live devices as input events: keyboard, mouse, touch fingers and game controllers
// become the same InputEvents an input script pushes, so both give the same input state.
// A controller's sticks are the device axes "left stick x/y" and "right stick x/y", its
// buttons and triggers pad buttons ("pad south", "pad right trigger"): what they do is the
// project file's bindings, not the runtime's.
#pragma once

#include <SDL.h>

#include <map>
#include <vector>

#include "engine/input/InputState.h"

namespace Engine {

class Devices {
 public:
  Devices() = default;
  Devices(const Devices&) = delete;
  Devices& operator=(const Devices&) = delete;
  ~Devices();

  // Appends the input events one SDL event stands for (none for most); screen size in pixels.
  void Translate(const SDL_Event& event, int screenWidth, int screenHeight, std::vector<InputEvent>& out);
  // Plays a shake on every open controller that has a motor.
  void Rumble(const InputState::Rumble& rumble);
  // Makes SDL's mouse follow the cursor settings of the input state.
  void ApplyCursor(SDL_Window* window, const InputState& state);

  static Platform::KeyCode KeyOf(SDL_Scancode code);
  // 0 left, 1 right, 2 middle; -1 for other buttons.
  static int MouseButtonOf(Uint8 sdlButton);

 private:
  void Controller(const SDL_Event& event, std::vector<InputEvent>& out);
  void Trigger(PadButton trigger, float value, std::vector<InputEvent>& out);
  int FingerSlot(SDL_FingerID id, bool create);

  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
  std::map<SDL_FingerID, int> fingers_;
  bool triggerHeld_[2] = {false, false};  // right, left
  Platform::CursorLockMode appliedLock_ = Platform::CursorLockMode::None;
  bool appliedVisible_ = true;
};

}  // namespace Engine
