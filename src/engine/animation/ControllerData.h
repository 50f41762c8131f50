// The inside of an animator controller: named parameters, states that play a clip or a
// blend of clips by a float, and transitions between them.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Animation.h"

namespace Engine {

enum class ParameterType { Float, Int, Bool, Trigger };
const char* NameOf(ParameterType type);

struct Parameter {
  std::string name;
  ParameterType type = ParameterType::Float;
  float initial = 0;  // bools and triggers: 0 or 1; ints are whole numbers
};

struct Condition {
  enum class Test { If, IfNot, Greater, Less, Equals, NotEquals };
  int parameter = 0;
  Test test = Test::If;
  float number = 0;
  bool Holds(float value) const;
};

struct Transition {
  int to = 0;
  std::vector<Condition> conditions;
  bool hasExitTime = false;
  float exitTime = 0;  // in passes through the state: 1 is its end
  float duration = 0;  // seconds of cross-fade
};

struct Motion {
  int clip = 0;  // into Data::clips
  float threshold = 0;
};

struct State {
  std::string name;
  std::vector<Motion> motions;  // one clip, or a blend in rising thresholds
  int blendParameter = -1;
  float speed = 1;
  bool loop = false;
  std::vector<Transition> transitions;
};

using ClipSource = std::function<Platform::AssetRef<Platform::AnimationClip>(const std::string& path, std::string& error)>;

// Reads a controller file, loading its clips from `clips`; nullptr with `error` naming the
// file and the place on any fault.
std::shared_ptr<Platform::AnimatorController> LoadController(const std::filesystem::path& file, const std::string& label,
                                                            const ClipSource& clips, std::string& error);

}  // namespace Engine

struct Platform::AnimatorController::Data {
  std::vector<Engine::Parameter> parameters;
  std::vector<Engine::State> states;  // the first is where the animator starts
  std::vector<Engine::Transition> anyState;
  std::vector<Platform::AssetRef<Platform::AnimationClip>> clips;

  int ParameterIndex(std::string_view name) const;
  int StateIndex(std::string_view name) const;
};
