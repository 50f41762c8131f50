// A JSON picture of the running world for automation and tests: every object with its
// placement and reflected fields, the log since the previous snapshot, and whatever each
// system adds (sounds started, texts shown).
#pragma once

#include <nlohmann/json.hpp>

#include "platform/Reflection.h"

namespace Engine {

class World;

class Snapshot {
 public:
  nlohmann::json Take(World& world);
  // A field's value as JSON; references show the target object's path.
  static nlohmann::json FieldValue(const Platform::FieldInfo& field, void* owner);

 private:
  size_t logCursor_ = 0;
};

}  // namespace Engine
