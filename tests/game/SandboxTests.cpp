#include <gtest/gtest.h>

#include <fstream>

#include "core/GameContext.h"
#include "demons/EnemySpawnerScript.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Snapshot.h"
#include "game/SandboxWalk.h"
#include "interaction/InventoryManager.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Preferences.h"
#include "platform/Sound.h"
#include "platform/UI.h"
#include "player/CameraLook.h"
#include "player/FPSHandRotator.h"
#include "player/HeroPlayerScript.h"
#include "testkit/TestWorld.h"

using namespace Platform;
using namespace Gravemoor;

namespace {

class Sandbox : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tw.LoadFile("sandbox")) << tw.LastError();
    Game().spawner->canSpawn = false;  // these routes are walked without demons
  }

  Transform& Player() { return Game().player->transform(); }

  bool WalkTo(float x, float z, int maxFrames = 600) { return GameTests::WalkTo(tw, x, z, maxFrames); }

  TestKit::TestWorld tw;
};

TEST_F(Sandbox, APlayedRouteWalksIntoTheParlourAmongFootsteps) {
  std::string error;
  auto script = Engine::InputScript::Load(std::string(GRAVEMOOR_FIXTURES) + "/parlour_tour.json", error);
  ASSERT_TRUE(script) << error;
  tw.world().Service<Engine::InputSystem>()->Play(std::move(*script));
  Engine::Snapshot snapshot;
  int footsteps = 0;
  for (int frame = 0; frame < 240; ++frame) {
    tw.Step();
    nlohmann::json taken = snapshot.Take(tw.world());
    for (auto& s : taken["sounds"]) footsteps += s["clip"] == "sounds/footstep.wav";
  }
  EXPECT_LT(Player().Position().x, -3);  // through the doorway, into the parlour
  EXPECT_GE(footsteps, 4);
  nlohmann::json last = snapshot.Take(tw.world());
  bool barShown = false;
  for (auto& image : last["images"]) barShown |= image["path"] == "HUD/Panel_GameUI/Stamina frame/Slider_Stamina";
  EXPECT_TRUE(barShown);
}

// The right hand in view is the empty one until the player takes something into it: then
// only the hand holding that thing shows, also after the inventory has hidden the hands.
TEST_F(Sandbox, TheFlashlightTakesTheEmptyHandsPlace) {
  auto shown = [&] {
    std::string hands;
    for (const char* hand : {"Hand_Empty", "Hand_FlashLight", "Hand_Pistol", "Hand_Baseball", "Hand_Key"})
      if (tw.Find(hand)->ActiveInHierarchy()) hands += std::string(hands.empty() ? "" : " ") + hand;
    return hands;
  };
  tw.Step();
  EXPECT_EQ(shown(), "Hand_Empty");
  ASSERT_TRUE(WalkTo(0.5f, -5.0f));  // by the flashlight on the corridor floor
  EXPECT_EQ(GameTests::Prompt(), "Press E to Grab");
  GameTests::Tap(tw, KeyCode::E);
  EXPECT_EQ(shown(), "Hand_FlashLight");
  tw.Press(KeyCode::Tab);
  tw.Step();
  tw.Release(KeyCode::Tab);
  tw.Step();
  ASSERT_TRUE(Game().inventory->isInventoryOpened);
  EXPECT_EQ(shown(), "") << "the hands are put away while the inventory is open";
  tw.Press(KeyCode::Tab);
  tw.Step();
  tw.Release(KeyCode::Tab);
  EXPECT_EQ(shown(), "Hand_FlashLight") << "on the first frame back";
}

TEST_F(Sandbox, TheStairsLeadToTheLandingAndTheRampBackDown) {
  ASSERT_TRUE(WalkTo(0, 4));
  EXPECT_EQ(Preferences::GetInt("SavingIndex", -1), 1);  // the corridor's save point
  ASSERT_TRUE(WalkTo(2.6f, 4));
  ASSERT_TRUE(WalkTo(2.6f, 6.5f));
  ASSERT_TRUE(WalkTo(8.6f, 6.5f));
  EXPECT_NEAR(Player().Position().y, 2.0f, 0.15f);  // up ten steps
  EXPECT_EQ(Preferences::GetInt("SavingIndex", -1), 2);  // the landing's save point
  ASSERT_TRUE(WalkTo(9, 0.6f));
  EXPECT_NEAR(Player().Position().y, 0.0f, 0.15f);  // down the ramp
}

}  // namespace

namespace {

TEST_F(Sandbox, TheCellarDoorInTheKitchenIsTheWayOut) {
  GameObject& win = *tw.Find("Screens/Panel_Win");
  tw.Step();
  EXPECT_FALSE(win.ActiveSelf());
  EXPECT_EQ(tw.Find("Screens/Text_Timer")->GetComponent<Text>()->text, "29:59");
  ASSERT_TRUE(WalkTo(0, -4));
  ASSERT_TRUE(WalkTo(3.5f, -4));
  tw.Press(KeyCode::W);
  for (int i = 0; i < 300 && !win.ActiveSelf(); ++i) {
    Vector3 p = Player().Position();
    Game().look->h = Quaternion::LookRotation(Vector3{9.2f - p.x, 0, -6.6f - p.z}).EulerAngles().y;
    tw.Step();
  }
  EXPECT_TRUE(win.ActiveSelf());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0);
}

TEST_F(Sandbox, TheClosetOpensToTwoBlowsAndTheLadderStandsInTheStairHall) {
  auto tapE = [&] {
    tw.Press(KeyCode::E);
    tw.Step();
    tw.Release(KeyCode::E);
    tw.Step(40);  // past the half second between interactions
  };
  ASSERT_TRUE(WalkTo(0, -4));
  ASSERT_TRUE(WalkTo(-4, -4));
  ASSERT_TRUE(WalkTo(-9.2f, -2.6f));
  Game().look->h = 0;  // facing the boarded closet
  tw.Step(5);
  tapE();
  tapE();
  tw.RunFor(2.2f);  // the planks fall and are cleared away
  EXPECT_EQ(tw.Find("Plank 1"), nullptr);
  EXPECT_EQ(tw.Find("Plank 2"), nullptr);
  ASSERT_TRUE(WalkTo(-9.2f, -0.4f));
  tapE();
  EXPECT_EQ(Game().inventory->ItemsInInventory.size(), 1u);  // the brass key

  ASSERT_TRUE(WalkTo(-4, -4));
  ASSERT_TRUE(WalkTo(0, -4));
  ASSERT_TRUE(WalkTo(0, 4));
  ASSERT_TRUE(WalkTo(-4, 4));  // by the ladder lying in the north room
  tapE();
  HeroPlayerScript& hero = *Game().player;
  ASSERT_TRUE(hero.Carrying_Ladder);
  ASSERT_TRUE(WalkTo(0, 4));
  ASSERT_TRUE(WalkTo(2.6f, 4));
  ASSERT_TRUE(WalkTo(5, 1.6f));
  GameObject& ladder = *hero.Carrying_Ladder;
  tapE();
  EXPECT_FALSE(hero.Carrying_Ladder);
  EXPECT_EQ(tw.Find("Ladder place"), nullptr);
  EXPECT_NEAR(ladder.transform().Position().x, 5, 1e-3f);
  EXPECT_TRUE(ladder.GetComponent<BoxCollider>()->Enabled());
}

// The house as it ships, with one demon from the first frame on: it finds the player standing
// at the start, wherever it appears, and hurts or catches them as the game type says.
TEST(SandboxDemons, HuntThePlayerInBothGameTypes) {
  for (const char* type : {"DieWhenYourHealthIsRunOut", "DieWhenYouAreCaught"}) {
    SCOPED_TRACE(type);
    std::ifstream file(std::string(GRAVEMOOR_CONTENT) + "/levels/sandbox.json");
    nlohmann::json level = nlohmann::json::parse(file);
    for (auto& o : level["objects"])
      for (auto& c : o.value("components", nlohmann::json::array())) {
        if (c["kind"] == "GravemoorGameManager") o["components"][0]["fields"]["gameType"] = type;
        if (c["kind"] == "EnemySpawnerScript") o["components"][0]["fields"].update({{"EnemyBornPeriod", 0}, {"MaxDemonCountAlive", 1}});
      }
    TestKit::TestWorld tw;
    ASSERT_TRUE(tw.Load(level.dump())) << tw.LastError();
    HeroPlayerScript& hero = *Game().player;
    for (int frame = 0; frame < 40 * 60 && hero.Health == 100 && !hero.isCaughtByEnemy; ++frame) tw.Step();
    if (std::string(type) == "DieWhenYouAreCaught") EXPECT_TRUE(hero.isCaughtByEnemy);
    else EXPECT_LT(hero.Health, 100);
  }
}

}  // namespace

namespace {

TEST_F(Sandbox, TheNurseryBreathesRattlesAndDropsItsBooks) {
  auto breath = [&] { return tw.Find("Player/Dread breathing")->GetComponent<AudioSource>()->volume; };
  Rigidbody& book = *tw.Find("Book 3")->GetComponent<Rigidbody>();
  tw.Step(70);
  EXPECT_FLOAT_EQ(breath(), 0) << "the start is out of the figure's reach";
  ASSERT_TRUE(WalkTo(0, 3.5f));
  tw.RunFor(1.1f);
  float corridor = breath();
  EXPECT_GT(corridor, 0);
  EXPECT_TRUE(book.isKinematic);
  ASSERT_TRUE(WalkTo(-4.2f, 4.2f));  // through the doorway and the books' entrance
  tw.RunFor(1.1f);
  EXPECT_GT(breath(), corridor);
  EXPECT_FALSE(book.isKinematic);
  EXPECT_LT(book.Position().y, 1.0f) << "fallen off the shelf";
  tw.RunFor(10);
  EXPECT_EQ(tw.Find("Scare: the books"), nullptr);
}

}  // namespace

namespace {

// The hands bob as the player walks the corridor under its lamp, at High, where lamps cast
// shadows: once the loose things of the house have come to rest, the lamps' maps are drawn
// once and never again while the player walks.
TEST(SandboxShadows, WalkingWithTheHandsBobbingRedrawsNoShadowMap) {
  TestKit::TestWorld tw(GRAVEMOOR_CONTENT, 12345, R"({"QualitySetting": 2})");
  tw.input().SetScreenSize(160, 90);
  ASSERT_TRUE(tw.LoadFile("sandbox")) << tw.LastError();
  Game().spawner->canSpawn = false;
  tw.RunFor(6);  // the keys, rounds and boxes dropped on the floors settle
  auto& render = *tw.world().Service<Engine::RenderSystem>();
  render.SetDrawEveryFrame(true);
  tw.Step(3);  // one map drawn a frame
  ASSERT_GT(render.Stats().shadowMaps, 0) << "the corridor lamp casts shadows at High";
  const Vector3 start = Game().hands->transform().Position();
  tw.Press(KeyCode::W);
  for (int frame = 0; frame < 60; ++frame) {
    tw.Step();
    EXPECT_EQ(render.Stats().shadowRedraws, 0) << "frame " << frame;
  }
  tw.Release(KeyCode::W);
  EXPECT_GT(Vector3::Distance(Game().hands->transform().Position(), start), 1.5f) << "the hands went along";
}

}  // namespace
