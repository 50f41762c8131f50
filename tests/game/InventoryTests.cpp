/*
 * Plays the inventory through the HUD's clicks and the A and D keys, then checks the selection,
 * the turntable's angle, the name shown, the sounds, the player's hands and the objects in the
 * level. Each test builds its own ItemsWorld, filled by walking up to items and tapping E, by a
 * direct Interact or by copies of a key. Click_Inventory both opens and closes, so the order of
 * clicks matters, and opening again puts the selection back on index 0.
 */
#include <gtest/gtest.h>

#include "atmosphere/BlinkEffect.h"
#include "core/GameContext.h"
#include "game/ItemsWorld.h"
#include "platform/Input.h"
#include "weapons/BaseballScript.h"

using namespace Platform;
using namespace Gravemoor;
using GameTests::FieldsOf;
using GameTests::ItemsWorld;

namespace {

const char* const Turn = "sounds/inventory_turn.wav";
const char* const Select = "sounds/inventory_select.wav";

// Stores `count` copies of Key 2, named "Key #0", "Key #1"...
void Fill(ItemsWorld& tw, int count) {
  GameObject& key = *tw.Find("Key 2");
  for (int i = 0; i < count; ++i) {
    // Copies are named twice: the object's name is what Find looks up, while the ItemScript
    // carries a Name of its own.
    GameObject& copy = Instantiate(key);
    copy.SetName("Key #" + std::to_string(i));
    copy.GetComponent<ItemScript>()->Name = copy.Name();
    tw.Inventory().Add_Item(copy);
  }
}

// Brings the angle into -180 to 180, so a turntable at 315 reads -45 and one at 359.999 reads
// close to 0 instead of a whole turn away from it.
float Yaw(ItemsWorld& tw) {
  float y = tw.Inventory().SlotContainer->transform().LocalEulerAngles().y;
  return y > 180 ? y - 360 : y;
}

std::string ShownName(ItemsWorld& tw) { return tw.Hud().Text_Current_Object_Name->text; }

// A slot takes 45 degrees, an eighth of a turn, so index 6 stands at 270. With seven stored both
// ends stop the selection; with eight, Left from index 0 goes to index 7 at -45, and eight steps
// Right come back to index 0.
TEST(Inventory, TheSelectionWrapsOnlyWhenAllEightSlotsAreFilled) {
  struct Case {
    int stored;
    int steps;  // Right when positive, Left when negative
    int index;
    float yaw;
    bool turned;
  };
  const Case cases[] = {
      {7, -1, 0, 0, false},  // on the first of seven, Left stays
      {7, 6, 6, 270, true},  // up to the last of seven
      {7, 7, 6, 270, true},  // and Right stays there
      {8, -1, 7, -45, true},  // wraps to the last slot
      {8, 8, 0, 360, true},  // round once, back on the first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << " stored, " << c.steps << " steps");
    ItemsWorld tw;
    Fill(tw, c.stored);
    tw.Hud().Click_Inventory();
    tw.Step();
    // Empties the record of sounds after the opening, so a turn cue found at the end comes from
    // the steps below.
    tw.Sounds();
    int n = c.steps < 0 ? -c.steps : c.steps;
    for (int i = 0; i < n; ++i) {
      // The desktop's A and D, released frame by frame.
      KeyCode key = c.steps < 0 ? KeyCode::A : KeyCode::D;
      // Press and release get a frame each, so every round of the loop is a fresh key press and
      // moves the selection by one step at most.
      tw.Press(key);
      tw.Step();
      tw.Release(key);
      tw.Step();
    }
    EXPECT_EQ(tw.Inventory().CurrentItemIndex, c.index);
    // Puts the table's angle in the same range as Yaw: 270 gives 810, then 90 after the remainder,
    // then -90; 360 gives 900, then 180, then 0.
    float expected = std::fmod(c.yaw + 540.0f, 360.0f) - 180;
    EXPECT_NEAR(Yaw(tw), expected, 0.01f);
    EXPECT_EQ(ItemsWorld::Has(tw.Sounds(), Turn), c.turned);
    EXPECT_EQ(ShownName(tw), "Key #" + std::to_string(c.index));
  }
}

TEST(Inventory, OpeningStartsAtTheFirstItemWithTheTurntableStraightAndThePausedGame) {
  ItemsWorld tw;
  Fill(tw, 3);
  GameCanvas& hud = tw.Hud();
  hud.Click_Inventory();
  // Two turns take the selection and the turntable away from their start, so that the second
  // opening has something to put back.
  hud.Click_Inventory_Right();
  hud.Click_Inventory_Right();
  ASSERT_EQ(tw.Inventory().CurrentItemIndex, 2);
  hud.Click_Inventory();
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_FALSE(tw.Inventory().SlotContainer->ActiveSelf());
  // Closing hides the stored objects as well as the turntable; the loop at the end checks that
  // opening shows them again.
  EXPECT_FALSE(tw.Find("Key #0")->ActiveSelf());
  hud.Click_Inventory();
  EXPECT_EQ(Time::TimeScale(), 0);
  tw.Step();
  EXPECT_EQ(tw.Inventory().CurrentItemIndex, 0);
  EXPECT_NEAR(Yaw(tw), 0, 1e-3f);
  EXPECT_EQ(ShownName(tw), "Key #0");
  EXPECT_FALSE(hud.Panel_GameUI->ActiveSelf());
  EXPECT_FALSE(Game().player->FPSHands->ActiveSelf());
  for (int i = 0; i < 3; ++i) {
    Transform& item = tw.Find("Key #" + std::to_string(i))->transform();
    EXPECT_TRUE(item.gameObject().ActiveSelf());
    // Item i has to sit in slot i, in the order of storing, whatever was selected when the
    // inventory was last closed.
    EXPECT_LT((item.LocalPosition() - tw.Inventory().Slots[size_t(i)]->LocalPosition()).Magnitude(), 1e-5f);
  }
}

TEST(Inventory, AnEmptyInventoryOpensWithoutUseAndDrop) {
  ItemsWorld tw;
  GameCanvas& hud = tw.Hud();
  hud.Click_Inventory();
  tw.Step();
  EXPECT_FALSE(hud.Button_Inventory_Use->ActiveSelf());
  EXPECT_FALSE(hud.Button_Inventory_Drop->ActiveSelf());
  EXPECT_EQ(ShownName(tw), "");
  // With nothing stored the key must leave the index at 0, as there is no entry to move to.
  tw.Press(KeyCode::D);
  tw.Step();
  tw.Release(KeyCode::D);
  tw.Step();
  EXPECT_EQ(tw.Inventory().CurrentItemIndex, 0);
}

TEST(Inventory, AMedicalKitHealsBelowFullHealthOnly) {
  // At 100 the kit is refused: it stays stored and the inventory stays open. At 60 it heals to
  // 100, its entry and object go, and the inventory closes. The select cue plays both times.
  for (int health : {100, 60}) {
    SCOPED_TRACE(health);
    ItemsWorld tw;
    HeroPlayerScript& hero = *Game().player;
    hero.Health = health;
    tw.Teleport(-3, -8.8f);
    tw.TapE();
    ASSERT_EQ(tw.Inventory().ItemsInInventory.size(), 1u);
    tw.Hud().Click_Inventory();
    tw.Sounds();
    tw.Hud().Click_Inventory_UseIt();
    tw.Step();
    EXPECT_TRUE(ItemsWorld::Has(tw.Sounds(), Select));
    bool used = health < 100;
    EXPECT_EQ(hero.Health, 100);
    EXPECT_EQ(tw.Inventory().ItemsInInventory.size(), used ? 0u : 1u);
    EXPECT_EQ(tw.Inventory().isInventoryOpened, !used);
    EXPECT_EQ(tw.Find("Medical kit") != nullptr, !used);
  }
}

TEST(Inventory, AKeyTakenIntoTheHandStaysStored) {
  ItemsWorld tw;
  tw.Teleport(-6, -8.8f);
  tw.TapE();
  HeroPlayerScript& hero = *Game().player;
  tw.Hud().Click_Inventory();
  tw.Hud().Click_Inventory_UseIt();
  EXPECT_EQ(hero.currentKeyIdinHands, 2);
  EXPECT_FALSE(tw.Inventory().isInventoryOpened);
  // The key shows in the hand only some time after it is chosen, so the test waits 0.35 s before
  // looking.
  tw.RunFor(0.35f);
  EXPECT_TRUE(hero.Hand_Key->ActiveSelf());
  EXPECT_EQ(tw.Inventory().ItemsInInventory.size(), 1u);
  // What a lock does with the key in hand: the entry at the current index goes.
  tw.Inventory().Remove_Item();
  tw.Step();
  EXPECT_TRUE(tw.Inventory().ItemsInInventory.empty());
  EXPECT_EQ(tw.Find("Key 2"), nullptr);
}

TEST(Inventory, ADroppedItemFallsAheadOfThePlayerAtUnitScaleAndHidesTheKeyInHand) {
  ItemsWorld tw;
  HeroPlayerScript& hero = *Game().player;
  tw.Teleport(-9, -8.8f);  // Key 1, authored at scale 2
  tw.TapE();
  // E is refused for half a second after an item is taken, so time has to pass before the second
  // key.
  tw.RunFor(0.5f);
  tw.Teleport(-6, -8.8f);
  tw.TapE();
  ASSERT_EQ(tw.Inventory().ItemsInInventory.size(), 2u);
  EXPECT_EQ(tw.Find("Key 1")->GetComponent<BlinkEffect>()->speed, 0);  // stored, it stops pulsing
  tw.Teleport(0, 0);
  tw.Hud().Click_Inventory();
  tw.Hud().Click_Inventory_Right();
  tw.Hud().Click_Inventory_UseIt();  // Key 2 into the hand
  tw.RunFor(0.35f);
  ASSERT_TRUE(hero.Hand_Key->ActiveSelf());

  // Opening again selects index 0, which is Key 1, although Key 2 is the one in the hand. The drop
  // goes by the selection and not by the hand.
  tw.Hud().Click_Inventory();
  tw.Hud().Click_Inventory_Drop();  // Key 1, the other key
  GameObject& key = *tw.Find("Key 1");
  Transform& player = tw.Player();
  Vector3 expected = player.Position() + player.Forward() + player.Up();
  EXPECT_LT((key.transform().Position() - expected).Magnitude(), 1e-4f);
  // Neither the authored scale of 2 nor the smaller one used for storage survives the drop.
  EXPECT_EQ(key.transform().LocalScale(), Vector3::One());
  EXPECT_EQ(key.transform().Parent(), nullptr);
  EXPECT_TRUE(key.CompareTag("Item"));
  EXPECT_EQ(key.GetComponent<BlinkEffect>()->speed, 2);
  // The hand is emptied although the key it shows is Key 2, which remains as the one entry still
  // stored.
  EXPECT_FALSE(hero.Hand_Key->ActiveSelf());
  EXPECT_FALSE(tw.Inventory().isInventoryOpened);
  EXPECT_EQ(tw.Inventory().ItemsInInventory.size(), 1u);
  tw.Step();
  // The flag is still set one frame after the drop and has cleared by the time a further 1.1 s
  // have passed.
  EXPECT_TRUE(tw.Hud().isDroppingSomething);
  tw.RunFor(1.1f);
  EXPECT_FALSE(tw.Hud().isDroppingSomething);
  EXPECT_LT(key.transform().Position().y, 0.4f);  // fell to the floor
}

TEST(Inventory, DroppingThePistolWhileTheBatIsInHandLeavesTheBatAlone) {
  // The hit button is one of the things checked, and the test needs it on screen, so the level is
  // switched to the touch controls before it loads.
  ItemsWorld tw([](nlohmann::json& level) {
    FieldsOf(level, "manager", "GravemoorGameManager")["controllerType"] = "Mobile";
  });
  HeroPlayerScript& hero = *Game().player;
  tw.Item("Pistol").Interact();
  tw.Step();
  // The bat goes straight to the hand without being stored, so the pistol is the only entry and
  // the one the drop acts on.
  hero.Take_BaseballBat_OnHand();
  tw.RunFor(0.35f);
  ASSERT_TRUE(hero.Hand_Baseball->ActiveSelf());
  ASSERT_TRUE(tw.Hud().Button_Hit->ActiveSelf());
  tw.Hud().Click_Inventory();
  tw.Hud().Click_Inventory_Drop();
  EXPECT_TRUE(hero.Hand_Baseball->ActiveSelf());
  EXPECT_TRUE(Game().bat->Enabled());
  EXPECT_TRUE(tw.Hud().Button_Hit->ActiveSelf());
  EXPECT_TRUE(tw.Inventory().ItemsInInventory.empty());
}

}  // namespace
