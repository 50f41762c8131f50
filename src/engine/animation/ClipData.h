// The inside of a clip: curves of up to four numbers, each bound to a property of an object
// found by its path below the animated one. Rotations are keyed as Euler angles.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Animation.h"

namespace Engine {

using Sample = std::array<float, 4>;

enum class Interpolation { Constant, Linear, Smooth };
enum class Channel { LocalPosition, LocalRotation, LocalScale, Active, Field };

// Flags (the active flag, bool fields) step from key to key and are never blended.
inline bool IsFlag(Channel channel, const Platform::FieldInfo* field) {
  return channel == Channel::Active || (field && field->type->kind == Platform::FieldKind::Bool);
}

struct Key {
  float time = 0;
  Sample value{};
  Sample tangent{};  // slope for smooth segments, per second
  Interpolation interpolation = Interpolation::Linear;  // toward the next key
};

struct Curve {
  std::string path;      // "" is the animated object itself
  std::string property;  // as written in the file, for messages
  Channel channel = Channel::Field;
  const Platform::TypeInfo* kind = nullptr;    // Field: the component kind
  const Platform::FieldInfo* field = nullptr;  // Field: the reflected field or property
  int width = 1;  // numbers per value
  std::vector<Key> keys;

  Sample Evaluate(float time) const;
  bool IsFlag() const { return Engine::IsFlag(channel, field); }
};

// Reads a clip file; nullptr with `error` naming the file and the place on any fault.
std::shared_ptr<Platform::AnimationClip> LoadClip(const std::filesystem::path& file, const std::string& label,
                                                  std::string& error);

}  // namespace Engine

struct Platform::AnimationClip::Data {
  std::vector<Engine::Curve> curves;
};
