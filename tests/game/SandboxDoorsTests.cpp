// The sandbox house's doors, notes and hiding places, walked to and used with the keyboard
// the way a player does: W to walk, E to act, on the level as it ships.
#include <gtest/gtest.h>

#include "game/SandboxWalk.h"
#include "Scripts/CameraLook.h"
#include "Scripts/DoorScript.h"
#include "Scripts/EnemySpawnerScript.h"
#include "Scripts/GameCanvas.h"
#include "Scripts/HeroPlayerScript.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/UI.h"
#include "testkit/TestWorld.h"

using namespace Platform;
using namespace Gravemoor;

namespace {

class SandboxDoors : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tw.LoadFile("sandbox")) << tw.LastError();
    EnemySpawnerScript::Instance->canSpawn = false;
  }

  Transform& Player() { return HeroPlayerScript::Instance->transform(); }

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
  GameObject* panel = GameCanvas::Instance->Panel_Note;
  PressE();
  ASSERT_TRUE(panel->ActiveSelf());
  std::string body = GameCanvas::Instance->Panel_Note_Text->GetComponent<Text>()->text;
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
  EXPECT_TRUE(HeroPlayerScript::Instance->isHiding);
  EXPECT_FALSE(Player().gameObject().ActiveSelf());
  EXPECT_TRUE(view->gameObject().ActiveInHierarchy()) << "the view from under the bed";
  tw.Step(40);
  PressE();
  EXPECT_FALSE(HeroPlayerScript::Instance->isHiding);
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

}  // namespace
