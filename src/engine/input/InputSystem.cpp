/*
 * Drives the per-frame input state from scripts and live events, and reports it for snapshots.
 * Each frame goes through one fixed order in BeginFrame: the script adds its events, the recorder
 * copies what is pending, then the state takes them in. The script and the recorder are optional
 * members, and an empty one simply skips its step.
 */
#include "engine/input/InputSystem.h"

#include <nlohmann/json.hpp>

#include "engine/scene/World.h"
#include "platform/Log.h"

namespace Engine {

InputSystem::InputSystem(World& world) {
  const Project& project = world.GetProject();
  // Binding faults are only logged with the project path, so a bad binding does not stop the
  // system from being created.
  for (const std::string& fault : state_.SetBindings(project.axes, project.buttons, project.actions))
    Platform::Log::Error(project.path, ": ", fault);
  world.Provide(state_);
}

void InputSystem::BeginFrame(World& world) {
  const TimeState& time = world.Time();
  // Feeding comes before Capture, so a recording made during playback holds the script's events
  // too. Both must precede state_.BeginFrame, or this frame's state would miss the script's
  // events.
  if (script_) script_->Feed(time.frameCount, time.unscaledClock, state_);
  if (recorder_) recorder_->Capture(time.frameCount, state_.Pending());
  state_.BeginFrame(time.unscaledDeltaTime);
}

namespace {

nlohmann::json Point(Platform::Vector2 p) { return {p.x, p.y}; }

}  // namespace

void InputSystem::Dump(World& world, nlohmann::json& snapshot) {
  using Platform::KeyCode;
  const InputState& input = state_;
  auto& out = snapshot["input"] = nlohmann::json::object();
  auto& keys = out["keys"] = nlohmann::json::array();
  for (int k = int(KeyCode::None) + 1; k < int(KeyCode::Count); ++k)
    if (input.Key(KeyCode(k))) keys.push_back(*Describe(KeyCode(k)).NameOf(k));
  auto& buttons = out["mouseButtons"] = nlohmann::json::array();
  for (int b = 0; b < InputState::kMouseButtons; ++b)
    if (input.Mouse(b)) buttons.push_back(b);
  out["pointer"] = Point(input.MousePosition());
  auto& touches = out["touches"] = nlohmann::json::array();
  for (const Platform::Touch& t : input.Touches())
    touches.push_back({{"finger", t.fingerId}, {"phase", *Describe(t.phase).NameOf(int(t.phase))},
                       {"position", Point(t.position)}});
  auto& axes = out["axes"] = nlohmann::json::object();
  for (const AxisBinding& a : world.GetProject().axes) axes[a.name] = input.Axis(a.name);
  // A finished script stays in script_, which is how "finished" differs from "none".
  out["script"] = !script_ ? "none" : script_->Finished() ? "finished" : "playing";
  out["cursor"] = {{"lockState", *Describe(input.lockMode).NameOf(int(input.lockMode))}, {"visible", input.cursorVisible}};
}

void InputSystem::Play(InputScript script) { script_ = std::move(script); }

bool InputSystem::Playing() const { return script_ && !script_->Finished(); }

void InputSystem::Record(std::filesystem::path file) { recorder_.emplace(std::move(file)); }

bool InputSystem::StopRecording(std::string& error) {
  if (!recorder_) return true;
  bool written = recorder_->Write(error);
  // The recorder is dropped even when Write fails, so a second call returns true with nothing to
  // write.
  recorder_.reset();
  return written;
}

}  // namespace Engine
