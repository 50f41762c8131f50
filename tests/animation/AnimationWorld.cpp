/*
 * Gives each test a world and its own view of the log, where successive reads return only new
 * warnings.
 */
#include "AnimationWorld.h"

#include "engine/scene/LogSink.h"

using namespace Platform;

AnimationWorld::AnimationWorld() {
  TypeRegistry::Global().Add<TestLamp>("TestLamp");
  Engine::LogSink::SetEcho(false);
  // Discards warnings logged before the test body starts.
  Warnings();
}

GameObject& AnimationWorld::Make(const std::string& name, GameObject* parent) {
  return world.world().CreateObject(name, parent ? &parent->transform() : nullptr);
}

std::vector<std::string> AnimationWorld::Warnings() {
  std::vector<std::string> out;
  for (auto& e : Engine::LogSink::Since(logCursor_))
    if (e.level == LogLevel::Warning) out.push_back(e.message);
  return out;
}
