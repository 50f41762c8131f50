// The curves of a set of clips bound to the objects of one animated tree, and the mixing of
// several weighted clips onto them (a cross-fade, a blend by a parameter) in one pass.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/ClipData.h"
#include "engine/animation/OnceLog.h"

namespace Engine {

struct WeightedClip {
  int clip = 0;  // index into the bound clips
  float time = 0;
  float weight = 1;
};

class Rig {
 public:
  // Binds every curve of `clips` below `root`. A curve that finds no object, component or
  // field is skipped, with one warning that names `owner`, the clip file and the curve.
  void Bind(Platform::Transform& root, std::vector<Platform::AssetRef<Platform::AnimationClip>> clips,
            const std::string& owner);
  const std::vector<Platform::AssetRef<Platform::AnimationClip>>& Clips() const { return clips_; }
  int IndexOf(const Platform::AnimationClip* clip) const;

  // Samples each clip at its time and writes the weighted mix. Properties no clip touches
  // keep their values; flags take the value of the heaviest clip.
  void Apply(const std::vector<WeightedClip>& layers);

 private:
  struct Target {
    Channel channel = Channel::Field;
    Platform::Handle<Platform::Transform> transform;
    Platform::Handle<Platform::Component> component;
    const Platform::FieldInfo* field = nullptr;
    Sample sum{};  // weighted sum (a quaternion for rotations)
    float weight = 0;
    Sample heaviest{};  // flags
    float heaviestWeight = 0;
  };
  int TargetFor(const Curve& curve, Platform::Transform& object, std::string& problem);
  static void Accumulate(Target& target, const Sample& value, float weight);
  static void Write(Target& target);

  std::vector<Platform::AssetRef<Platform::AnimationClip>> clips_;
  std::vector<Target> targets_;
  std::vector<std::vector<int>> curveTargets_;  // [clip][curve]: target, or -1 when unbound
  std::vector<int> touched_;
  OnceLog warnings_;  // kept across binds: a player rebinds as it meets new clips
};

}  // namespace Engine
