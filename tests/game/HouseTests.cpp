// Gravemoor House played through the way a player does: W to walk, E to use, the inventory
// to take a key into the hand, the button held at the fuse box and at the padlock; and the
// same route with each step of the chain left out, which never opens the gate.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/GameContext.h"
#include "engine/content/Project.h"
#include "engine/scene/World.h"
#include "hud/GameCanvas.h"
#include "platform/UI.h"
#include "demons/EnemySpawnerScript.h"
#include "furniture/DoorScript.h"
#include "game/HouseRoute.h"
#include "game/SandboxWalk.h"
#include "game/ScreenClicks.h"
#include "menu/MainMenuCanvas.h"
#include "platform/Input.h"
#include "platform/Preferences.h"
#include "platform/Rendering.h"
#include "platform/Scene.h"
#include "player/HeroPlayerScript.h"
#include "testkit/TestWorld.h"

using namespace Platform;
using namespace Gravemoor;
using GameTests::HouseRoute;
using GameTests::HouseRun;

namespace {

// The steps whose leaving out must keep the gate shut (the rest are walks between them, and
// the pistol, which the way out does not need).
const char* const kChain[] = {"the flashlight", "the drawer's key", "the locked study", "the padlock's note",
                              "the padlocked chest", "the locked pantry", "the ladder", "the fuse box",
                              "the planks", "the gate key"};

bool GateLocked(TestKit::TestWorld& tw) {
  return tw.Find("Garden gate/LeafLeft")->GetComponent<DoorScript>()->isLocked;
}

class House : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tw.LoadFile("house")) << tw.LastError();
    Game().spawner->canSpawn = false;  // the chain alone; the demons have a route of their own
    Game().spawner->DemonPrefab = {};
  }

  TestKit::TestWorld tw;
  HouseRun run{tw};
};

// Each step of the route does what it says, and the gate opens only at the end of the chain.
TEST_F(House, TheChainPlayedInOrderOpensTheGateAndTheWayOutWins) {
  struct Milestone {
    const char* step;
    std::function<bool()> reached;
  };
  Milestone milestones[] = {
      {"the flashlight", [&] { return Game().player->Hand_FlashLight->ActiveSelf() && run.DoorOpen("Parlour door"); }},
      {"the drawer's key", [&] { return run.Carried() == "Study key"; }},
      {"the locked study", [&] { return run.DoorOpen("Study door") && run.Carried().empty(); }},
      {"the padlock's note", [&] { return run.DoorOpen("Closet door"); }},
      {"the padlocked chest", [&] { return run.Carried() == "Pantry key"; }},
      {"the locked pantry", [&] { return run.DoorOpen("Pantry door"); }},
      {"the ladder", [&] { return !tw.Find("Ladder place") && !Game().player->Carrying_Ladder; }},
      {"up to the gallery", [&] { return std::abs(run.Player().Position().y - 3.2f) < 0.15f; }},
      {"the fuse box", [&] {
         tw.RunFor(2.0f);  // the latch lets go and the bulbs come on
         return run.DoorOpen("Cellar door") && tw.Find("Cellar lights/Bulb 1")->GetComponent<Light>()->intensity > 1;
       }},
      {"the pistol", [&] { return Game().player->Hand_Pistol->ActiveSelf(); }},
      {"down to the cellar", [&] { return run.Player().Position().y < -2.8f; }},
      {"the planks", [&] { return !tw.Find("Plank 1") && !tw.Find("Plank 2") && !tw.Find("Plank 3"); }},
      {"the gate key", [&] { return run.Carried().find("Gate key") != std::string::npos; }},
      {"the garden gate", [&] { return !GateLocked(tw) && run.DoorOpen("Garden gate/LeafLeft"); }},
      {"the way out", [&] { return run.Won(); }},
  };
  const auto& route = HouseRoute();
  ASSERT_EQ(route.size(), std::size(milestones));
  for (size_t i = 0; i < route.size(); ++i) {
    SCOPED_TRACE(route[i].name);
    ASSERT_STREQ(route[i].name, milestones[i].step);
    EXPECT_TRUE(route[i].play(run)) << "stopped at " << run.Player().Position().x << ", "
                                    << run.Player().Position().y << ", " << run.Player().Position().z;
    ASSERT_TRUE(milestones[i].reached());
    if (i + 1 < route.size()) EXPECT_FALSE(run.Won()) << "won before the way out";
  }
}

// Leaving out any step of the chain, the rest of the route played as well as it can be, and
// then the player put at the gate: the gate holds and the way out is never reached.
TEST_F(House, LeavingOutAnyStepOfTheChainKeepsTheGateShut) {
  for (const char* skipped : kChain) {
    SCOPED_TRACE(skipped);
    SetUp();
    for (const auto& step : HouseRoute())
      if (std::string(step.name) != skipped) step.play(run);
    EXPECT_TRUE(GateLocked(tw));
    run.PutAt(0, 0.1f, 18.8f);
    run.Use("Garden gate/LeafLeft");
    run.Walk({{0, 21}, {0, 23}});
    EXPECT_TRUE(GateLocked(tw));
    EXPECT_FALSE(run.Won());
  }
}

// A newcomer is told how to walk, look and use things as the house starts, in the words of
// the scheme they play, and the hint makes way after a while.
TEST(HouseStart, TellsANewcomerHowToMoveLookAndUseOnEachScheme) {
  struct Case {
    bool touch;
    const char* hint;
  } cases[] = {{false, "W A S D to walk, the mouse to look, E to use what glows"},
               {true, "The stick walks, a drag on the right looks, a tap uses what glows"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hint);
    TestKit::TestWorld tw;
    if (c.touch) tw.world().GetProject().fieldOverrides = {{"GravemoorGameManager", "controllerType", "\"Mobile\""}};
    ASSERT_TRUE(tw.LoadFile("house")) << tw.LastError();
    GameObject& panel = *Game().hud->Panel_WarningPanel;
    auto shown = [&] { return panel.ActiveSelf() ? panel.GetComponentInChildren<Text>(true)->text : std::string(); };
    tw.RunFor(0.5f);
    EXPECT_EQ(shown(), c.hint);
    tw.RunFor(7);
    EXPECT_EQ(shown(), c.hint) << "long enough to read";
    tw.RunFor(1);
    EXPECT_EQ(shown(), "");
  }
}

// Progress is the level's own: the sandbox's save point puts no one anywhere in the house,
// and the house's own one, reached on an earlier run, is where the house starts again.
TEST(HouseSaves, ASavePointOfAnotherLevelIsNoPlaceToStartTheHouse) {
  TestKit::TestWorld tw;
  ASSERT_TRUE(tw.LoadFile("sandbox")) << tw.LastError();
  ASSERT_TRUE(GameTests::WalkTo(tw, 0, 4));
  ASSERT_EQ(Preferences::GetInt("SavingIndex", -1), 1) << "the sandbox's corridor save point";

  ASSERT_TRUE(tw.LoadFile("house")) << tw.LastError();
  tw.Step();
  HouseRun run{tw};
  EXPECT_NEAR(run.Player().Position().z, -5.8f, 0.1f) << "at the house's front door";
  run.Walk({{0, -1}});
  EXPECT_EQ(Preferences::GetInt("SavingIndex", -1), 1) << "the house's hall save point";
  EXPECT_EQ(Preferences::GetString("SavingLevel"), "house");

  ASSERT_TRUE(tw.LoadFile("house")) << tw.LastError();
  tw.Step();
  EXPECT_NEAR(run.Player().Position().z, -1, 0.1f) << "back at the hall's save point";
  ASSERT_TRUE(tw.LoadFile("sandbox")) << tw.LastError();
  tw.Step();
  EXPECT_LT(run.Player().Position().z, 0) << "the sandbox starts at its own beginning";
}

}  // namespace
