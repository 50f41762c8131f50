/*
 * Builds the test level from a JSON fixture that a patch may edit, then feeds the running world
 * with input. The patch helpers change the parsed document, so they have an effect only before it
 * is loaded. Events wait in the input queue until a frame is stepped: Click and Tap step for
 * themselves, while MoveMouse and the finger methods leave that to the caller.
 */
#include "game/SliceWorld.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/Input.h"

namespace GameTests {

// Returns a reference into `level` itself, so writes change the document; adding or removing
// objects afterwards can invalidate it. Throws when no object with this id has such a component.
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

void UseFullHud(nlohmann::json& level, const std::string& controllerType) {
  std::ifstream file(std::string(GRAVEMOOR_FIXTURES) + "/hud.json");
  nlohmann::json hud = nlohmann::json::parse(file)["hud"];
  // Compares top-level objects only and replaces the whole object, so a patch must make its own
  // HUD edits after this call.
  for (auto& o : level["objects"])
    if (o.value("id", "") == "hud") o = hud;
  FieldsOf(level, "manager", "GravemoorGameManager")["controllerType"] = controllerType;
}

SliceWorld::SliceWorld(const Patch& patch, int screenWidth, int screenHeight) {
  input().SetScreenSize(screenWidth, screenHeight);
  std::ifstream file(std::string(GRAVEMOOR_FIXTURES) + "/slice.json");
  nlohmann::json level = nlohmann::json::parse(file);
  if (patch) patch(level);
  // gtest's ASSERT macros can't be used in a constructor, so a failed load is recorded and the
  // test runs on.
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

void SliceWorld::Click(Platform::Vector2 at) {
  input().Push(Engine::InputEvent::MouseMotion(at, {}));
  input().Push(Engine::InputEvent::MouseButton(0, true));
  Step();
  input().Push(Engine::InputEvent::MouseButton(0, false));
  Step();
}

void SliceWorld::FingerDown(int finger, Platform::Vector2 at) {
  input().Push(Engine::InputEvent::Touch(Engine::InputEvent::Type::TouchDown, finger, at));
}

void SliceWorld::FingerMove(int finger, Platform::Vector2 at) {
  input().Push(Engine::InputEvent::Touch(Engine::InputEvent::Type::TouchMove, finger, at));
}

void SliceWorld::FingerUp(int finger, Platform::Vector2 at) {
  input().Push(Engine::InputEvent::Touch(Engine::InputEvent::Type::TouchUp, finger, at));
}

void SliceWorld::Tap(Platform::Vector2 at, int finger) {
  FingerDown(finger, at);
  Step();
  FingerUp(finger, at);
  Step();
}

}  // namespace GameTests
