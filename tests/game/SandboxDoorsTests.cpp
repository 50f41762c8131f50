// The sandbox house's doors, notes and hiding places, walked to and used with the keyboard
// the way a player does: W to walk, E to act, on the level as it ships.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "core/GameContext.h"
#include "demons/EnemySpawnerScript.h"
#include "furniture/ChestScript.h"
#include "furniture/DoorScript.h"
#include "furniture/DrawerScript.h"
#include "game/SandboxWalk.h"
#include "game/ScreenClicks.h"
#include "hud/GameCanvas.h"
#include "interaction/InventoryManager.h"
#include "interaction/ItemScript.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/UI.h"
#include "player/CameraLook.h"
#include "player/HeroPlayerScript.h"
#include "testkit/TestWorld.h"

using namespace Platform;
using namespace Gravemoor;

namespace {

class SandboxDoors : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tw.LoadFile("sandbox")) << tw.LastError();
    Game().spawner->canSpawn = false;
  }

  Transform& Player() { return Game().player->transform(); }

  bool WalkTo(float x, float z, int maxFrames = 600) { return GameTests::WalkTo(tw, x, z, maxFrames); }
  void PressE() { GameTests::Tap(tw, KeyCode::E); }
  std::string Prompt() { return GameTests::Prompt(); }
  float Swing(const std::string& leaf) {
    float y = tw.Find(leaf)->transform().LocalEulerAngles().y;
    return y > 180 ? y - 360 : y;
  }

  TestKit::TestWorld tw;
};

TEST_F(SandboxDoors, TheStairHallDoorClosesAndOpensAgainToE) {
  ASSERT_TRUE(WalkTo(0, -4));
  ASSERT_TRUE(WalkTo(0, 4));
  EXPECT_EQ(Prompt(), "Press E to Close");
  EXPECT_NEAR(Swing("Stair hall door/Leaf"), -100, 1) << "authored open";
  PressE();
  tw.Step(90);
  DoorScript& door = *tw.Find("Stair hall door")->GetComponent<DoorScript>();
  EXPECT_FALSE(door.isOpened);
  EXPECT_NEAR(Swing("Stair hall door/Leaf"), 0, 1) << "swung shut";
  PressE();  // the prompt stays hidden until the player walks out and back, but E still acts
  tw.Step(90);
  EXPECT_TRUE(door.isOpened);
  EXPECT_NEAR(Swing("Stair hall door/Leaf"), -100, 1);
  EXPECT_TRUE(WalkTo(2.6f, 4)) << "the open leaf leaves the doorway clear";
}

TEST_F(SandboxDoors, TheLetterOnTheCorridorChairIsReadClosedAndReadAgain) {
  tw.Step(30);
  EXPECT_EQ(Prompt(), "Press E to Read");
  GameObject* panel = Game().hud->Panel_Note;
  PressE();
  ASSERT_TRUE(panel->ActiveSelf());
  std::string body = Game().hud->Panel_Note_Text->GetComponent<Text>()->text;
  EXPECT_NE(body.find("Harrow house"), std::string::npos) << body;
  EXPECT_FALSE(tw.Find("Letter on the corridor chair")->GetComponent<MeshRenderer>()->Enabled()) << "in the hand, not on the chair";
  tw.Step(40);
  PressE();
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_TRUE(tw.Find("Letter on the corridor chair")->GetComponent<MeshRenderer>()->Enabled());
  tw.Step(40);
  PressE();
  EXPECT_TRUE(panel->ActiveSelf()) << "readable again";
}

TEST_F(SandboxDoors, UnderTheParlourDaybedThePlayerHidesAndComesOut) {
  ASSERT_TRUE(WalkTo(0, -4));
  ASSERT_TRUE(WalkTo(-4, -4));
  ASSERT_TRUE(WalkTo(-4.6f, -6.9f));
  EXPECT_EQ(Prompt(), "Press E to Hide");
  Camera* view = tw.Find("Parlour daybed/View")->GetComponent<Camera>();
  PressE();
  EXPECT_TRUE(Game().player->isHiding);
  EXPECT_FALSE(Player().gameObject().ActiveSelf());
  EXPECT_TRUE(view->gameObject().ActiveInHierarchy()) << "the view from under the bed";
  tw.Step(40);
  PressE();
  EXPECT_FALSE(Game().player->isHiding);
  EXPECT_TRUE(Player().gameObject().ActiveSelf());
  EXPECT_FALSE(view->gameObject().ActiveInHierarchy());
}

TEST_F(SandboxDoors, ThePantryDoorIsLockedWithoutItsKey) {
  ASSERT_TRUE(WalkTo(0, -4));
  ASSERT_TRUE(WalkTo(3.5f, -4));
  ASSERT_TRUE(WalkTo(8.6f, -3.8f));
  EXPECT_EQ(Prompt(), "Press E to Open");
  PressE();
  tw.Step(30);
  EXPECT_EQ(Prompt(), "Locked. Find the key!");
  EXPECT_FALSE(tw.Find("Pantry door")->GetComponent<DoorScript>()->isOpened);
  EXPECT_NEAR(Swing("Pantry door/Leaf"), 0, 5) << "it only rattles";
}

// The house's key chain, played through with the keyboard and the mouse: key 3 lies in the
// kitchen cabinet and opens the pantry; key 4 lies in the pantry's padlocked chest and opens
// the nursery's top drawer. Each key is taken into the hand from the inventory first.
TEST_F(SandboxDoors, TheKitchenKeyOpensThePantryWhoseChestHoldsTheNurseryDrawersKey) {
  HeroPlayerScript& hero = *Game().player;
  InventoryManager& inventory = *Game().inventory;
  auto carried = [&] {
    std::string names;
    for (GameObject* item : inventory.ItemsInInventory)
      names += std::string(names.empty() ? "" : ", ") + item->GetComponent<ItemScript>()->Name;
    return names;
  };
  // Tab, Use on the item the inventory opens at, and the take-out of the hands.
  auto takeIntoHand = [&](const std::string& name) {
    GameTests::Tap(tw, KeyCode::Tab);
    ASSERT_TRUE(inventory.isInventoryOpened);
    EXPECT_EQ(Game().hud->Text_Current_Object_Name->text, name);
    GameTests::Click(tw, "Button_Inventory_Use");
    EXPECT_FALSE(inventory.isInventoryOpened);
    auto* arm = hero.FPSHands->transform().GetChild(0)->gameObject().GetComponent<Animation>();
    EXPECT_TRUE(arm->IsPlaying("TakeOutHand")) << "the arm dips out of view while the hand changes";
    tw.RunFor(0.4f);
    EXPECT_TRUE(hero.Hand_Key->ActiveInHierarchy()) << name << " in the hand";
  };

  ASSERT_TRUE(WalkTo(0, -4));
  ASSERT_TRUE(WalkTo(3.5f, -4));
  ASSERT_TRUE(WalkTo(4.2f, -0.9f));  // up to the kitchen cabinet
  EXPECT_EQ(Prompt(), "Press E to Open");
  PressE();
  tw.RunFor(1.2f);  // the cabinet door swings open, and what lies inside can be taken
  EXPECT_EQ(Prompt(), "Press E to Grab");
  PressE();
  ASSERT_EQ(carried(), "Pantry key");
  takeIntoHand("Pantry key");

  ASSERT_TRUE(WalkTo(3.5f, -4));
  ASSERT_TRUE(WalkTo(8.6f, -3.8f));
  EXPECT_EQ(Prompt(), "Press E to Unlock");
  PressE();
  tw.RunFor(1.5f);
  EXPECT_TRUE(tw.Find("Pantry door")->GetComponent<DoorScript>()->isOpened);
  EXPECT_GT(std::fabs(Swing("Pantry door/Leaf")), 60) << "swung open";
  EXPECT_FALSE(hero.Hand_Key->ActiveInHierarchy()) << "the key stays in the lock";
  EXPECT_EQ(carried(), "");

  ASSERT_TRUE(WalkTo(11, -3.8f));  // into the pantry
  ASSERT_TRUE(WalkTo(13.1f, -4.3f));  // up against the chest
  EXPECT_EQ(Prompt(), "Press E to Open");
  PressE();
  GameObject& padlock = *tw.Find("Pantry chest/Lock");
  ASSERT_TRUE(padlock.ActiveInHierarchy());
  // The player holds the mouse button and lets go as the needle passes the notch.
  auto roll = [&](const char* part) {
    float r = tw.Find(std::string("Pantry chest/Lock/") + part)->transform().LocalEulerAngles().z;
    return r > 180 ? r - 360 : r;
  };
  tw.input().Push(Engine::InputEvent::MouseButton(0, true));
  tw.Step();
  for (int i = 0; i < 600 && std::fabs(roll("Pointer") - roll("Mark")) > 4; ++i) tw.Step();
  tw.input().Push(Engine::InputEvent::MouseButton(0, false));
  tw.Step();
  EXPECT_TRUE(tw.Find("Pantry chest")->GetComponent<ChestScript>()->isOpened);
  tw.RunFor(1.0f);  // the lid opens
  EXPECT_EQ(Prompt(), "Press E to Grab");
  PressE();
  ASSERT_EQ(carried(), "Small key");
  takeIntoHand("Small key");

  for (auto [x, z] : {std::pair{8.6f, -3.8f}, {3.5f, -4}, {0, -4}, {0, 4}, {-4, 4}})
    ASSERT_TRUE(WalkTo(x, z));
  ASSERT_TRUE(WalkTo(-4.6f, 7.0f));  // up to the nursery's drawers
  EXPECT_EQ(Prompt(), "Press E to Unlock");
  PressE();
  tw.RunFor(1.2f);
  EXPECT_TRUE(tw.Find("Bedroom drawers/Drawer1")->GetComponent<DrawerScript>()->isOpened);
  EXPECT_FALSE(tw.Find("Bedroom drawers/Drawer2")->GetComponent<DrawerScript>()->isOpened);
  EXPECT_EQ(Prompt(), "Press E to Read") << "Agnes's letter in the drawer";
  PressE();
  ASSERT_TRUE(Game().hud->Panel_Note->ActiveSelf());
  std::string letter = Game().hud->Panel_Note_Text->GetComponent<Text>()->text;
  EXPECT_NE(letter.find("My last letter. Agnes."), std::string::npos) << letter;
  EXPECT_FALSE(hero.Hand_Key->ActiveInHierarchy());
  EXPECT_EQ(carried(), "");
}

}  // namespace
