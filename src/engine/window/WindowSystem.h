// Owns the window and the live devices. Each frame, before the input state takes its
// events, it drains SDL's queue into the input state, follows window resizes, toggles
// fullscreen on F11 and applies the cursor's lock and visibility. Headless worlds open
// their (offscreen) window only when something asks to draw.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/EngineSystem.h"
#include "engine/window/Devices.h"
#include "engine/window/Window.h"

namespace Engine {

class WindowSystem : public EngineSystem {
 public:
  const char* Name() const override { return "window"; }
  void BeginFrame(World& world) override;

  // The window, opened on first use; nullptr (error logged once) when none can be opened.
  // Whoever holds GL objects keeps a share, so the context outlives them.
  std::shared_ptr<Window> Ensure(World& world);
  Window* Get() const { return window_.get(); }
  // Sees every SDL event before the game does; returning true keeps it from the game
  // (the developer overlay takes the mouse while it is over one of its panels).
  std::function<bool(const SDL_Event&)> eventFilter;

 private:
  void Handle(World& world, const SDL_Event& event);
  std::shared_ptr<Window> window_;
  Devices devices_;
  bool failed_ = false;
  std::vector<InputEvent> pending_;
};

}  // namespace Engine
