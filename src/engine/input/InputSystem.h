// The input service of the frame loop: at the start of every frame it plays the input
// script's due events (when one is playing) and turns the queued events into this frame's
// input state. The project's axes and buttons are bound when the system is created.
#pragma once

#include <optional>

#include "engine/input/InputScript.h"
#include "engine/scene/EngineSystem.h"

namespace Engine {

class InputSystem final : public EngineSystem {
 public:
  explicit InputSystem(World& world);
  const char* Name() const override { return "input"; }
  void BeginFrame(World& world) override;
  // "input": what is held, the pointer, the touches and the named axes this frame.
  void Dump(World& world, nlohmann::json& snapshot) override;

  // Plays a script from the next frame on, in place of any script playing.
  void Play(InputScript script);
  // A script is playing and has events left.
  bool Playing() const;

 private:
  std::optional<InputScript> script_;
};

}  // namespace Engine
