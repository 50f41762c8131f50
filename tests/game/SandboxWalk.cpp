/*
 * Walks the player by turning the camera and holding W, taps keys and reads the HUD's prompt. The
 * helpers act on the level Game() currently refers to, which must be loaded, and they release
 * their keys before returning, so calls can follow one another.
 */
#include "game/SandboxWalk.h"

#include <gtest/gtest.h>

#include "core/GameContext.h"
#include "hud/GameCanvas.h"
#include "platform/UI.h"
#include "player/CameraLook.h"
#include "player/HeroPlayerScript.h"

using namespace Platform;

namespace GameTests {

bool WalkTo(TestKit::TestWorld& tw, float x, float z, int maxFrames) {
  Transform& player = Gravemoor::Game().player->transform();
  tw.Press(KeyCode::W);
  for (int i = 0; i < maxFrames; ++i) {
    Vector3 p = player.Position();
    Vector3 to{x - p.x, 0, z - p.z};
    // A start closer than about 1.33 m leaves on the first pass, before any frame runs with W
    // down.
    if (to.Magnitude() < 4.0f / 3) break;
    Gravemoor::Game().look->h = Quaternion::LookRotation(to).EulerAngles().y;
    tw.Step();
  }
  tw.Release(KeyCode::W);
  // At 60 frames a second this is the third of a second the axis needs to reach 0, so the player
  // has stopped before the distance is measured.
  tw.Step(20);
  Vector3 p = player.Position();
  bool arrived = Vector3{x - p.x, 0, z - p.z}.Magnitude() < 0.6f;
  if (!arrived) ADD_FAILURE() << "stopped at " << p.x << ", " << p.y << ", " << p.z;
  return arrived;
}

void Tap(TestKit::TestWorld& tw, KeyCode key) {
  tw.Press(key);
  tw.Step();
  tw.Release(key);
  tw.Step();
}

std::string Prompt() {
  GameObject* panel = Gravemoor::Game().hud->Panel_WarningPanel;
  if (!panel || !panel->ActiveSelf()) return "";
  return panel->GetComponentInChildren<Text>(true)->text;
}

}  // namespace GameTests
