// The first playable slice as a test fixture: a floor, the player with motor, camera and
// hands, the sound board, the HUD and three save points (fixtures/slice.json), loaded with
// optional changes to its JSON.
#pragma once

#include <functional>

#include <nlohmann/json.hpp>

#include "Scripts/AudioManager.h"
#include "Scripts/CameraLook.h"
#include "Scripts/FirstPersonController.h"
#include "Scripts/GameCanvas.h"
#include "Scripts/GravemoorGameManager.h"
#include "Scripts/HeroPlayerScript.h"
#include "testkit/TestWorld.h"

namespace GameTests {

using Patch = std::function<void(nlohmann::json& level)>;

// The fields of one component in the level JSON, found by object id and kind.
nlohmann::json& FieldsOf(nlohmann::json& level, const std::string& id, const std::string& kind);

class SliceWorld : public TestKit::TestWorld {
 public:
  // Loads the slice (after `patch`) and runs the first frame, in which every Start runs.
  explicit SliceWorld(const Patch& patch = {});

  Gravemoor::FirstPersonController& Motor() { return *Gravemoor::HeroPlayerScript::Instance->firstPersonController; }
  Platform::CharacterController& Capsule() { return *Gravemoor::HeroPlayerScript::Instance->characterController; }
  Platform::Transform& Player() { return Gravemoor::HeroPlayerScript::Instance->transform(); }
  Gravemoor::CameraLook& Look() { return *Gravemoor::CameraLook::Instance; }
  Gravemoor::GameCanvas& Hud() { return *Gravemoor::GameCanvas::Instance; }

  // Holds a key down for `frames` frames, then lets it go.
  void Hold(Platform::KeyCode key, int frames);
  void MoveMouse(Platform::Vector2 delta);
};

}  // namespace GameTests
