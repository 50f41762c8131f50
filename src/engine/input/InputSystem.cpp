#include "engine/input/InputSystem.h"

#include "engine/scene/World.h"
#include "platform/Log.h"

namespace Engine {

InputSystem::InputSystem(World& world) {
  const Project& project = world.GetProject();
  std::string error;
  if (!world.Input().SetBindings(project.axes, project.buttons, error))
    Platform::Log::Error(project.path, ": ", error);
}

void InputSystem::BeginFrame(World& world) {
  const TimeState& time = world.Time();
  if (script_) script_->Feed(time.frameCount, time.unscaledClock, world.Input());
  world.Input().BeginFrame(time.unscaledDeltaTime);
}

void InputSystem::Play(InputScript script) { script_ = std::move(script); }

bool InputSystem::Playing() const { return script_ && !script_->Finished(); }

}  // namespace Engine
