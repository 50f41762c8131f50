// The first playable slice as a test fixture: a floor, the player with motor, camera and
// hands, the sound board, the HUD and three save points (fixtures/slice.json), loaded with
// optional changes to its JSON.
#pragma once

#include <functional>

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "core/GameContext.h"
#include "core/GravemoorGameManager.h"
#include "hud/GameCanvas.h"
#include "player/CameraLook.h"
#include "player/FirstPersonController.h"
#include "player/HeroPlayerScript.h"
#include "testkit/TestWorld.h"

namespace GameTests {

using Patch = std::function<void(nlohmann::json& level)>;

// A component of the level JSON: its kind and the fields it sets.
inline nlohmann::json ComponentJson(const std::string& kind, nlohmann::json fields = nlohmann::json::object()) {
  return {{"kind", kind}, {"fields", std::move(fields)}};
}
// Whether a referenced object is there and shown (active itself).
inline bool Shown(const Platform::Handle<Platform::GameObject>& o) { return o && o->ActiveSelf(); }
// The fields of one component in the level JSON, found by object id and kind.
nlohmann::json& FieldsOf(nlohmann::json& level, const std::string& id, const std::string& kind);
// Swaps the slice's HUD for the one with every panel (fixtures/hud.json, laid out for a
// 2400 x 1080 phone) and sets the control scheme.
void UseFullHud(nlohmann::json& level, const std::string& controllerType);

class SliceWorld : public TestKit::TestWorld {
 public:
  // Loads the slice (after `patch`) on a screen of that size and runs the first frame, in
  // which every Start runs.
  explicit SliceWorld(const Patch& patch = {}, int screenWidth = 1280, int screenHeight = 720);

  Gravemoor::FirstPersonController& Motor() { return *Gravemoor::Game().player->firstPersonController; }
  Platform::CharacterController& Capsule() { return *Gravemoor::Game().player->characterController; }
  Platform::Transform& Player() { return Gravemoor::Game().player->transform(); }
  Gravemoor::CameraLook& Look() { return *Gravemoor::Game().look; }
  Gravemoor::GameCanvas& Hud() { return *Gravemoor::Game().hud; }

  // Holds a key down for `frames` frames, then lets it go.
  void Hold(Platform::KeyCode key, int frames);
  void MoveMouse(Platform::Vector2 delta);
  // A click of the left mouse button at a screen point: down in one frame, up in the next.
  void Click(Platform::Vector2 at);
  // A finger's events, applied at the next frame.
  void FingerDown(int finger, Platform::Vector2 at);
  void FingerMove(int finger, Platform::Vector2 at);
  void FingerUp(int finger, Platform::Vector2 at);
  // A tap of one finger: down in one frame, up in the next.
  void Tap(Platform::Vector2 at, int finger = 0);
};

}  // namespace GameTests
