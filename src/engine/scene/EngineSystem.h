// A runtime service (physics, navigation, animation, sound, rendering, UI, input) plugged
// into the frame loop. The world calls each phase on every system in registration order.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/FrameProfile.h"

namespace Engine {

class World;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual const char* Name() const = 0;
  // The part of the frame profile its phases are charged to.
  virtual FrameProfile::Part ProfilePart() const { return FrameProfile::Other; }

  // A level has been built: every Awake and OnEnable has run, no Start yet.
  virtual void LevelBuilt(World&) {}
  // The current level is about to be torn down.
  virtual void LevelUnloading(World&) {}

  virtual void BeginFrame(World&) {}                // devices and input
  virtual void FixedStep(World&, float dt) {}       // one physics step; triggers after it
  virtual void BeforeUpdate(World&, float dt) {}    // navigation agents
  virtual void AfterLateUpdate(World&, float dt) {} // animation sampling, UI layout
  virtual void Render(World&) {}
  virtual void EndFrame(World&, float dt) {}        // sound mixing

  // Adds this system's part of a state dump (sounds started, visible texts...).
  virtual void Dump(World&, nlohmann::json& snapshot) {}
};

}  // namespace Engine
