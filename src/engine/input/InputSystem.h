// The input service of the frame loop: at the start of every frame it plays the input
// script's due events (when one is playing), records the frame's events (when asked to)
// and turns them into this frame's input state, which it keeps (the world's InputState
// service). The project's axes and buttons are bound when the system is created.
#pragma once

#include <optional>

#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputState.h"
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
  // Records every event from the next frame on, to be written as a script to `file`.
  void Record(std::filesystem::path file);
  // Writes the recording (if one was started); false with `error` naming the file.
  bool StopRecording(std::string& error);

 private:
  InputState state_;
  std::optional<InputScript> script_;
  std::optional<InputRecorder> recorder_;
};

}  // namespace Engine
