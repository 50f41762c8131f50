// Poses every clip player and animator once a frame, after the late ticks, in scaled time;
// loads clip and controller files; shows what plays in state dumps.
#pragma once

#include <vector>

#include "engine/scene/EngineSystem.h"
#include "platform/Animation.h"

namespace Engine {

class AssetStore;

class AnimationSystem : public EngineSystem {
 public:
  // Registers the loaders of clips and controllers.
  explicit AnimationSystem(AssetStore& assets);
  const char* Name() const override { return "animation"; }
  FrameProfile::Part ProfilePart() const override { return FrameProfile::Animation; }

  void Add(Platform::Animation& player) { players_.push_back(&player); }
  void Add(Platform::Animator& animator) { animators_.push_back(&animator); }

  void AfterLateUpdate(World& world, float dt) override;
  void Dump(World& world, nlohmann::json& snapshot) override;

 private:
  template <class T, class Visit>
  static void ForEachRunning(std::vector<Platform::Handle<T>>& list, Visit visit);

  std::vector<Platform::Handle<Platform::Animation>> players_;
  std::vector<Platform::Handle<Platform::Animator>> animators_;
};

}  // namespace Engine
