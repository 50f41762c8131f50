#include "game/SliceWorld.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/Input.h"

namespace GameTests {

nlohmann::json& FieldsOf(nlohmann::json& level, const std::string& id, const std::string& kind) {
  std::function<nlohmann::json*(nlohmann::json&)> find = [&](nlohmann::json& objects) -> nlohmann::json* {
    for (auto& o : objects) {
      if (o.value("id", "") == id)
        for (auto& c : o["components"])
          if (c["kind"] == kind) return &c["fields"];
      if (o.contains("children"))
        if (auto* found = find(o["children"])) return found;
    }
    return nullptr;
  };
  nlohmann::json* fields = find(level["objects"]);
  if (!fields) throw std::runtime_error("the slice has no " + kind + " on " + id);
  return *fields;
}

SliceWorld::SliceWorld(const Patch& patch) {
  std::ifstream file(std::string(GRAVEMOOR_FIXTURES) + "/slice.json");
  nlohmann::json level = nlohmann::json::parse(file);
  if (patch) patch(level);
  if (!Load(level.dump())) ADD_FAILURE() << LastError();
  Step();
}

void SliceWorld::Hold(Platform::KeyCode key, int frames) {
  Press(key);
  Step(frames);
  Release(key);
}

void SliceWorld::MoveMouse(Platform::Vector2 delta) {
  input().Push(Engine::InputEvent::MouseMotion(Platform::Input::MousePosition(), delta));
}

}  // namespace GameTests
