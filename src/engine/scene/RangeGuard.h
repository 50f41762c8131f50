// Keeps numbers that code writes within their fields' declared ranges (Range() in a
// kind's Reflect). Levels are refused when they break a range; code cannot be, so once a
// frame the guard looks at the enabled components of the kinds that declare ranges (and
// only those: kinds without ranges cost nothing), clamps a value outside its range and
// says so once per field.
#pragma once

#include <unordered_set>
#include <vector>

#include "platform/Scene.h"

namespace Engine {

class RangeGuard {
 public:
  // `enabledByKind`: the world's enabled components, one list per registered kind.
  void Sweep(const std::vector<std::vector<Platform::Component*>>& enabledByKind);

 private:
  struct Kind {
    size_t index;
    std::vector<const Platform::FieldInfo*> fields;
  };
  void Refresh();
  void Guard(Platform::Component& c, const Platform::FieldInfo& field);

  size_t known_ = 0;  // registered kinds looked at so far
  std::vector<Kind> ranged_;
  std::unordered_set<const Platform::FieldInfo*> told_;
};

}  // namespace Engine
