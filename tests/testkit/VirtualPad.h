// A game controller that exists only for a test: SDL's virtual joystick, which the runtime
// finds and opens as it would a pad plugged in. Its state is read at each of SDL's event
// pumps (the window system's, at the start of a frame), where `thumb` may move it as a
// player's thumb follows what it sees. The world's window must be open (it starts SDL's
// controllers) before one is made.
#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

namespace TestKit {

class VirtualPad {
 public:
  VirtualPad();
  ~VirtualPad();
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  // False (with SDL's reason in the log of the test) when SDL would not attach one.
  bool Attached() const { return joystick_ != nullptr; }
  void SetButton(SDL_GameControllerButton button, bool down);
  // Sticks from -1 (left, up) to 1; triggers from 0 (released) to 1.
  void SetAxis(SDL_GameControllerAxis axis, float value);

  std::function<void()> thumb;
  // The motors' speeds (0..65535) SDL was asked for, in order.
  struct Rumble {
    Uint16 low = 0, high = 0;
  };
  std::vector<Rumble> rumbles;

 private:
  static void SDLCALL Update(void* self);
  static int SDLCALL OnRumble(void* self, Uint16 low, Uint16 high);

  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace TestKit
