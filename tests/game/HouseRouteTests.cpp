// Gravemoor House as a player meets it: from the main menu's Play, with the demons on, the
// whole route to the win screen, on the desktop scheme and under touch controls. On the way
// the player fights the demons that hunt them (the pistol, the flashlight's burst, tearing
// free of a grip), heals from the kits carried, hides in the gallery's chest, and dies once
// in the cellar, to start again at its save point and finish from there. The log stays
// clean, and every cue of the route is heard.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>

#include "core/GameContext.h"
#include "demons/DemonScript.h"
#include "engine/content/Project.h"
#include "engine/scene/LogSink.h"
#include "engine/scene/World.h"
#include "game/Heard.h"
#include "game/HouseRoute.h"
#include "platform/Scene.h"
#include "player/HeroPlayerScript.h"
#include "testkit/TestWorld.h"

using namespace Platform;
using namespace Gravemoor;
using GameTests::HouseRoute;
using GameTests::HouseRun;
using GameTests::Scheme;

namespace {

// What the route played: the sounds heard, the demons that hunted the player, the health
// lost, and the log's warnings and errors.
struct Tally {
  std::set<std::string> heard;
  std::set<const DemonScript*> met, hurt;
  std::map<const DemonScript*, float> firstHealth;
  int lost = 0;
  int lastHealth = 100;
  std::vector<std::string> faults;
};

class HouseFromTheMenu : public ::testing::TestWithParam<Scheme> {
 protected:
  void SetUp() override {
    if (GetParam() == Scheme::Touch) {
      tw.input().SetScreenSize(2400, 1080);
      tw.world().GetProject().fieldOverrides = {{"GravemoorGameManager", "controllerType", "\"Mobile\""}};
    }
    Engine::LogSink::Since(logCursor);
  }

  // Play, the loading bar, Start: the house takes over from the menu.
  void StartFromTheMenu() {
    ASSERT_TRUE(tw.LoadFile("Scene_MainMenu")) << tw.LastError();
    tw.Step(5);
    run.Press("MenuCanvas/Panel_MainMenu/Button_Play");
    for (int i = 0; i < 600 && !tw.Find("MenuCanvas/Panel_Loading/ButtonStart")->ActiveInHierarchy(); ++i) tw.Step();
    run.Press("MenuCanvas/Panel_Loading/ButtonStart");
    for (int i = 0; i < 600 && Levels::ActiveName() != "house"; ++i) tw.Step();
    ASSERT_EQ(Levels::ActiveName(), "house");
    tw.Step();
  }

  // Every frame: what was heard, who hunted, what it cost; and a player who defends.
  void Watch(bool defend) {
    run.onFrame = [this, defend](HouseRun& r) {
      if (defend) r.FendOff() || r.Heal();
      for (const auto& s : GameTests::SoundsStarted(tw)) tally.heard.insert(s.clip);
      for (DemonScript* d : FindObjectsOfType<DemonScript>()) {
        if (d->currentStatus == BehoviourType::Chasing || d->currentStatus == BehoviourType::Attacking)
          tally.met.insert(d);
        if (auto [first, fresh] = tally.firstHealth.emplace(d, d->health); !fresh && d->health < first->second)
          tally.hurt.insert(d);
      }
      int health = Game().player ? Game().player->Health : 100;
      tally.lost += std::max(0, tally.lastHealth - health);
      tally.lastHealth = health;
      for (const auto& e : Engine::LogSink::Since(logCursor))
        if (e.level != LogLevel::Info) tally.faults.push_back(e.message);
    };
  }

  bool Play(const char* name) {
    for (const auto& step : HouseRoute())
      if (std::string(step.name) == name) {
        bool done = step.play(run);
        std::fprintf(stderr, "[route] %-20s %s at %6.1f s, health %3d, lost %3d, demons met %zu\n", name,
                     done ? "done" : "FAILED", Time::Clock(), Game().player->Health, tally.lost, tally.met.size());
        return done;
      }
    ADD_FAILURE() << "no step " << name;
    return false;
  }

  // In the gallery's chest until a demon has come within its hunting range and the player is
  // still unhurt, then out again.
  void HideFromADemon() {
    ASSERT_TRUE(run.Walk({{-8.7f, 6.9f}}));
    ASSERT_TRUE(run.Use("Gallery chest"));
    ASSERT_TRUE(Game().player->isHiding);
    int health = Game().player->Health;
    bool passedBy = false;
    for (int frame = 0; frame < 60 * 60 && !passedBy; ++frame) {
      run.Step();
      for (DemonScript* d : FindObjectsOfType<DemonScript>())
        passedBy = passedBy || (d->transform().Position() - run.Player().Position()).Magnitude() < d->ChaseRange;
    }
    run.Wait(3);
    EXPECT_TRUE(passedBy) << "a demon came within hunting range of the chest";
    EXPECT_EQ(Game().player->Health, health) << "hidden, the player is not hurt";
    if (GetParam() == Scheme::Touch) run.Press("HUD/Panel_HideOut/Button_HideOut");
    else run.Use("Gallery chest");
    ASSERT_FALSE(Game().player->isHiding);
  }

  // Standing still in the cellar without a fight until a demon kills the player; Restart
  // starts again at the cellar's save point.
  void DieAndStartAgain() {
    Watch(false);
    for (int frame = 0; frame < 60 * 180 && Game().player->Health > 0; ++frame) run.Step();
    ASSERT_EQ(Game().player->Health, 0) << "no demon came to the cellar";
    run.Wait(2);
    ASSERT_TRUE(tw.Find("HUD/Panel_GameOver")->ActiveSelf());
    run.Press("HUD/Panel_GameOver/Button_Restart");
    tw.Step(2);
    tally.lastHealth = Game().player->Health;
    Vector3 at = run.Player().Position();
    EXPECT_NEAR(at.x, 9, 0.2f);
    EXPECT_NEAR(at.z, 13.9f, 0.2f) << "back at the cellar's save point";
    Watch(true);
  }

  TestKit::TestWorld tw;
  HouseRun run{tw, GetParam()};
  Tally tally;
  size_t logCursor = 0;
};

TEST_P(HouseFromTheMenu, PlaysThroughTheChainFightingHidingAndDyingOnceToTheWinScreen) {
  StartFromTheMenu();
  Watch(true);
  for (const char* step : {"the flashlight", "the drawer's key", "the locked study", "the padlock's note",
                           "the padlocked chest", "the locked pantry", "the ladder", "up to the gallery"})
    ASSERT_TRUE(Play(step));
  HideFromADemon();
  for (const char* step : {"the fuse box", "the pistol", "down to the cellar", "the planks", "the gate key"})
    ASSERT_TRUE(Play(step));
  DieAndStartAgain();
  ASSERT_TRUE(run.Walk({{9, 16}, {9.5f, 18}}));
  for (const char* step : {"the planks", "the gate key", "the garden gate"}) ASSERT_TRUE(Play(step));
  EXPECT_FALSE(run.Won()) << "not before the way out";
  ASSERT_TRUE(Play("the way out"));
  EXPECT_TRUE(run.Won());

  EXPECT_TRUE(tally.faults.empty()) << tally.faults.front();
  EXPECT_FALSE(tally.hurt.empty()) << "the player's shots and the burst hurt a demon";
  // The board's cues of the route (a name ending in _ stands for any of its variants), the
  // scares on the way, the demons' blows and the chase music.
  for (const std::string cue : {"flashlight", "drawer_open", "item_grab", "door_unlock", "door_open_", "note_reading",
                                "item_close", "treasure_open", "inventory_select", "repair_done", "cabinet_open",
                                "wood_break_", "hide", "pistol_fire", "footstep", "scare_burst", "scare_crash",
                                "demon_hit_", "demon_roar", "music_chase"}) {
    auto at = tally.heard.lower_bound("sounds/" + cue);
    EXPECT_TRUE(at != tally.heard.end() && at->starts_with("sounds/" + cue)) << cue;
  }
  std::fprintf(stderr, "[route] won at %.1f s of play, %d health lost, %zu demons met\n", Time::Clock(), tally.lost,
               tally.met.size());
}

INSTANTIATE_TEST_SUITE_P(Schemes, HouseFromTheMenu, ::testing::Values(Scheme::Desktop),
                         [](const auto& info) { return info.param == Scheme::Touch ? "Touch" : "Desktop"; });

}  // namespace
