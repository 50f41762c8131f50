/*
 * Checks what a level has set up once it starts, and what its save points store. Most tests build
 * a SliceWorld with a callback that edits the level's JSON or writes preferences during
 * construction, then read the outcome from the HUD, the manager, the player or the preferences.
 * The last test loads a small level of its own, because it needs one without a manager.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/GameContext.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/LogSink.h"
#include "game/SliceWorld.h"
#include "platform/Input.h"
#include "platform/Preferences.h"

using namespace Platform;
using namespace Gravemoor;
using GameTests::FieldsOf;
using GameTests::Shown;
using GameTests::SliceWorld;

namespace {

// One row of the table: the manager fields to set, then what the HUD and cursor should look like
// afterwards.
struct HudCase {
  const char* name;
  nlohmann::json manager;
  // jump, crouch, sprint, joystick, touchpad, pause, inventory, inventory texts, health
  bool jump, crouch, sprint, joystick, touchpad, pause, inventory, inventoryTexts, health;
  // Stands for two checks, since the cursor must be visible exactly when it is not locked.
  bool cursorLocked;
};

TEST(LevelStart, ConfiguresTheHudForTheSchemeAndTheAllowedMoves) {
  const HudCase cases[] = {
      {"desktop hides every on-screen control and locks the cursor",
       {{"controllerType", "PcAndConsole"}, {"canJump", true}, {"canCrouch", true}, {"canSprint", true}},
       false, false, false, false, false, false, false, true, false, true},
      {"touch shows the controls the level allows",
       {{"controllerType", "Mobile"}, {"canJump", true}, {"canCrouch", false}, {"canSprint", true}},
       true, false, true, true, true, true, true, false, false, false},
      {"health panel follows the health game type",
       {{"controllerType", "Mobile"}, {"gameType", "DieWhenYourHealthIsRunOut"}},
       false, false, false, true, true, true, true, false, true, false},
      {"no health bar hides the panel even in the health game type",
       {{"controllerType", "Mobile"}, {"gameType", "DieWhenYourHealthIsRunOut"}, {"showHealthBar", false}},
       false, false, false, true, true, true, true, false, false, false},
      {"without an inventory its button and texts keep their authored state",
       {{"controllerType", "Mobile"}, {"hasInventory", false}},
       false, false, false, true, true, true, true, true, false, false},
  };
  // Each row gets a world of its own, so nothing shown or hidden for one row carries over to the
  // next.
  for (const HudCase& c : cases) {
    SCOPED_TRACE(c.name);
    SliceWorld tw([&](nlohmann::json& level) {
      auto& fields = FieldsOf(level, "manager", "GravemoorGameManager");
      // Every move starts switched off, so a row that leaves one out expects its button hidden.
      // This has to come before the update, or it would wipe the row's own values: the second row
      // turns jump and sprint back on and leaves crouch off.
      fields["canJump"] = fields["canCrouch"] = fields["canSprint"] = false;
      fields.update(c.manager);
    });
    GameCanvas& hud = tw.Hud();
    EXPECT_EQ(Shown(hud.Button_Jump), c.jump);
    EXPECT_EQ(Shown(hud.Button_Crouch), c.crouch);
    EXPECT_EQ(Shown(hud.Button_Sprint), c.sprint);
    EXPECT_EQ(Shown(hud.Controller_Joystick), c.joystick);
    EXPECT_EQ(Shown(hud.Controller_Touchpad), c.touchpad);
    EXPECT_EQ(Shown(hud.Button_Pause), c.pause);
    EXPECT_EQ(Shown(hud.Button_Inventory), c.inventory);
    EXPECT_EQ(Shown(hud.Button_Inventory_Left_Text), c.inventoryTexts);
    EXPECT_EQ(Shown(hud.Button_Inventory_Right_Text), c.inventoryTexts);
    EXPECT_EQ(Shown(hud.Panel_Health), c.health);
    EXPECT_EQ(Cursor::LockState() == CursorLockMode::Locked, c.cursorLocked);
    EXPECT_EQ(Cursor::Visible(), !c.cursorLocked);
  }
}

// The blocks end the first world before the second is built. With nothing stored the difficulty is
// expected to be 1, so the stored 2 can't be mistaken for the default.
TEST(LevelStart, ReadsTheStoredDifficulty) {
  {
    SliceWorld tw;
    EXPECT_EQ(Game().manager->Difficulty, 1);
  }
  {
    SliceWorld tw([](nlohmann::json&) { Preferences::SetInt("Difficulty", 2); });
    EXPECT_EQ(Game().manager->Difficulty, 2);
  }
}

// Index 3 starts the player at x = 12 and index 1 at z = 6, while 7 ends at the origin just as an
// empty store does. Only x and z are compared, so the height of 1 in the third case is not
// checked. The capsule and motor must be enabled again after the move.
TEST(LevelStart, PutsThePlayerAtTheFirstSavePointWithTheStoredIndex) {
  struct Case {
    int stored;  // -1: nothing stored
    Vector3 expected;
  } cases[] = {{-1, {0, 0, 0}}, {3, {12, 0, 0}}, {1, {0, 1, 6}}, {7, {0, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    SliceWorld tw([&](nlohmann::json&) {
      if (c.stored < 0) return;
      Preferences::SetInt("SavingIndex", c.stored);
      Preferences::SetString("SavingLevel", "test level");  // the name a level loaded from text has
    });
    Vector3 p = tw.Player().Position();
    EXPECT_NEAR(p.x, c.expected.x, 0.05f);
    EXPECT_NEAR(p.z, c.expected.z, 0.05f);
    EXPECT_TRUE(tw.Capsule().Enabled());
    EXPECT_TRUE(tw.Motor().Enabled());
  }
}

TEST(SavePoints, StoreOnlyAHigherIndexOnlyForThePlayerAtOnce) {
  SliceWorld tw;
  // Walk forward through save point 1 (z = 6).
  tw.Hold(KeyCode::W, 150);
  // Half a metre past the save point, which shows the walk went through it before the index is
  // read.
  EXPECT_GT(tw.Player().Position().z, 6.5f);
  EXPECT_EQ(Preferences::GetInt("SavingIndex", -1), 1);
  // Already on disk, not only in memory.
  std::ifstream file(Engine::Preferences().File());
  // Read while the world is still running, so a save made only at shutdown would not pass.
  EXPECT_EQ(nlohmann::json::parse(file).value("SavingIndex", -1), 1);

  // Raises the stored index by hand, so that walking back would lower it to 1 if the save point
  // didn't compare first.
  Preferences::SetInt("SavingIndex", 3);
  tw.Hold(KeyCode::S, 150);  // back through save point 1: 1 is not above 3
  EXPECT_EQ(Preferences::GetInt("SavingIndex", -1), 3);
}

TEST(SavePoints, IgnoreBodiesOtherThanThePlayer) {
  SliceWorld tw([](nlohmann::json& level) {
    // A loose box dropped into save point 3a.
    level["objects"].push_back({{"name", "Falling"}, {"position", {12, 3, 0}},
                                {"components", {{{"kind", "BoxCollider"}, {"fields", {{"size", {0.5, 0.5, 0.5}}}}},
                                                {{"kind", "Rigidbody"}}}}});
  });
  tw.Step(90);
  // The fallback of -1 comes back only if no index was stored, or if -1 itself was.
  EXPECT_EQ(Preferences::GetInt("SavingIndex", -1), -1);
}

}  // namespace

namespace {

TEST(LevelStart, AComponentMissingWhatItNeedsSaysSoAndSwitchesOff) {
  TestKit::TestWorld tw;
  size_t cursor = 0;
  // Moves the cursor past what is already in the log, so the later call returns only the lines
  // this level causes.
  Engine::LogSink::Since(cursor);
  ASSERT_TRUE(tw.Load(R"({"objects": [
    {"name": "Floor", "components": [{"kind": "BoxCollider", "fields": {"size": [10, 1, 10], "center": [0, -0.5, 0]}}]},
    {"id": "player", "name": "Player", "tag": "Player", "components": [
      {"kind": "CharacterController", "fields": {"center": [0, 1, 0]}},
      {"kind": "FirstPersonController"},
      {"kind": "HeroPlayerScript", "fields": {"characterController": "player", "firstPersonController": "player"}}]},
    {"name": "Camera", "tag": "MainCamera", "components": [{"kind": "Camera"}, {"kind": "CameraLook"}]}
  ]})")) << tw.LastError();
  tw.Press(KeyCode::W);
  tw.Step(30);  // a level without a manager, a HUD or a sound board plays on
  std::vector<std::string> errors;
  for (auto& line : Engine::LogSink::Since(cursor))
    if (line.level == LogLevel::Error) errors.push_back(line.message);
  // Stops the test here if the count differs, because the next lines index both entries. Exactly
  // two also means that HeroPlayerScript, which is in the level too, logs no error.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "FirstPersonController on 'Player' needs a GravemoorGameManager in the level; it is switched off");
  EXPECT_EQ(errors[1], "CameraLook on 'Camera' needs a GravemoorGameManager in the level; it is switched off");
  EXPECT_FALSE(tw.Find("Player")->GetComponent<FirstPersonController>()->Enabled());
}

}  // namespace
