// One animator's run of its controller: parameter values, the state playing, the
// cross-fade into the next, and the curves of all its clips bound to the animated tree.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/ControllerData.h"
#include "engine/animation/OnceLog.h"
#include "engine/animation/Rig.h"

namespace Engine {

class StateMachine {
 public:
  // Starts `controller` (may be null) from its first state with the parameters' defaults.
  StateMachine(Platform::AssetRef<Platform::AnimatorController> controller, Platform::Transform& root,
               std::string owner);

  const Platform::AssetRef<Platform::AnimatorController>& Controller() const { return controller_; }
  // The value of a parameter of this type, nullptr (and one warning) when there is none.
  float* Value(std::string_view name, ParameterType type);
  const std::string& CurrentState() const { return NameOf(current_.state); }
  const std::string& NextState() const { return NameOf(next_.state); }
  bool Fading() const { return next_.state >= 0; }

  // Moves time on, fires at most one transition, and poses the tree.
  void Advance(float dt);
  nlohmann::json Dump() const;

 private:
  struct Playing {
    int state = -1;
    float passes = 0;  // normalised time: 1 is one pass through the state
  };
  const Platform::AnimatorController::Data& Data() const { return *data_; }
  const State& StateOf(const Playing& p) const { return Data().states[size_t(p.state)]; }
  const std::string& NameOf(int state) const;
  template <class Visit>
  void ForEachMotion(const State& s, Visit visit) const;
  float Length(const State& s) const;
  void Step(Playing& p, float dt);
  void AddLayers(const Playing& p, float weight);
  bool Passes(const Transition& t) const;
  const Transition* Choose() const;
  void Fire(const Transition& t);

  Platform::AssetRef<Platform::AnimatorController> controller_;
  const Platform::AnimatorController::Data* data_ = nullptr;  // null when there is nothing to play
  std::string owner_;
  std::vector<float> values_;
  Rig rig_;
  Playing current_, next_;  // next_ is entered by a cross-fade while next_.state >= 0
  float fade_ = 0, fadeDuration_ = 0;
  OnceLog warnings_;
  std::vector<WeightedClip> layers_;
};

}  // namespace Engine
