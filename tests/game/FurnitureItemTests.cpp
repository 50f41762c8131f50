// The items of doors and furniture in the player's hands: what their prompts say and what E
// does with them, walked into and pressed as a player does.
#include <gtest/gtest.h>

#include "core/GameContext.h"
#include "furniture/BoxScript.h"
#include "furniture/ChestScript.h"
#include "furniture/DoorScript.h"
#include "game/ItemsWorld.h"

using namespace Platform;
using namespace Gravemoor;
using GameTests::ComponentJson;
using GameTests::FieldsOf;
using GameTests::ItemsWorld;
using nlohmann::json;

namespace {

// A door leaf at (x, z) with its item, volume and clips.
json DoorItem(float x, float z, json door) {
  door["leftDoor"] = true;
  return {{"id", "door"}, {"name", "Door"}, {"position", {x, 0, z}},
          {"components",
           {ComponentJson("SphereCollider", {{"isTrigger", true}, {"radius", 1.2}}),
            ComponentJson("Animation", {{"clips", {"clips/Custom_Animation_DoorLeft_Open.json",
                                               "clips/Custom_Animation_DoorLeft_Try.json"}}}),
            ComponentJson("ItemScript", {{"itemType", "Door"}, {"interactionType", "Open"}}),
            ComponentJson("DoorScript", door)}},
          {"children", {{{"name", "Leaf"}}}}};
}

TEST(FurnitureItems, ADoorsPromptFollowsItsStateAndNotWhichKeyIsInHand) {
  struct Case {
    json door;
    int keyInHand;  // -1: none
    const char* prompt;
  };
  const Case cases[] = {
      {{{"isOpened", false}}, -1, "Press E to Open"},
      {{{"isOpened", true}}, -1, "Press E to Close"},
      {{{"isLocked", true}, {"KeyID_ToOpen", 3}}, -1, "Press E to Open"},
      {{{"isLocked", true}, {"KeyID_ToOpen", 3}}, 7, "Press E to Unlock"},  // the wrong key still offers it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.door.dump() + " " + c.prompt);
    ItemsWorld tw([&](json& level) { level["objects"].push_back(DoorItem(-3, 4, c.door)); });
    if (c.keyInHand >= 0) {
      Game().player->currentKeyIdinHands = c.keyInHand;
      Game().player->Hand_Key->SetActive(true);
    }
    tw.Teleport(-3, 3.2f);
    EXPECT_EQ(tw.Warning(), c.prompt);
  }
}

TEST(FurnitureItems, EOpensTheDoorInRangeAndPutsACarriedBoxDownAnywhere) {
  ItemsWorld tw([](json& level) {
    level["objects"].push_back(DoorItem(-3, 4, json::object()));
    level["objects"].push_back({{"id", "crate"}, {"name", "Crate"}, {"position", {3, 0.3, 4}},
                                {"components", {ComponentJson("SphereCollider", {{"isTrigger", true}, {"radius", 1.2}}),
                                                ComponentJson("BoxCollider", {{"size", {0.6, 0.6, 0.6}}}),
                                                ComponentJson("Rigidbody"), ComponentJson("BoxScript"),
                                                ComponentJson("ItemScript", {{"itemType", "Box"}, {"interactionType", "Carry"}})}}});
  });
  tw.RunFor(0.6f);  // past the first second, in which a door takes no attempt
  tw.Teleport(-3, 3.2f);
  tw.TapE();
  EXPECT_TRUE(tw.Find("Door")->GetComponent<DoorScript>()->isOpened);

  tw.Teleport(3, 3.2f);
  tw.Step(40);
  tw.TapE();
  auto* crate = tw.Find("Crate")->GetComponent<BoxScript>();
  ASSERT_TRUE(crate->isHolding);
  tw.Teleport(0, -6);  // out of the crate's volume, which went with it anyway
  tw.Step(40);
  tw.TapE();
  EXPECT_FALSE(crate->isHolding);
}

// A chest at (x, z) with its item, volume, lid and padlock (mark, pointer, body).
json ChestItem(float x, float z) {
  json lock = {{"lockAnim", "padlock"}, {"clips", {"clips/Padlock_Shake_1.json", "clips/Padlock_Shake_2.json"}},
               {"lockItem", "mark"}, {"rotatableItem", "pointer"}, {"lockObject", "body"}, {"treasureScript", "chest"}};
  return {{"id", "chest"}, {"name", "Chest"}, {"position", {x, 0, z}},
          {"components",
           {ComponentJson("SphereCollider", {{"isTrigger", true}, {"radius", 1.2}}),
            ComponentJson("ItemScript", {{"itemType", "Chest"}, {"interactionType", "Open"}}),
            ComponentJson("ChestScript", {{"Cover", "lid"}, {"collider", "chest"}, {"Lock", "padlock"}})}},
          {"children",
           {{{"id", "lid"}, {"name", "Lid"}, {"components", {ComponentJson("Animation", {{"clips", {"clips/Chest_Cover_Open.json"}}})}}},
            {{"id", "padlock"}, {"name", "Padlock"}, {"active", false},
             {"components", {ComponentJson("Animation"), ComponentJson("LockManager", lock)}},
             {"children", {{{"id", "mark"}, {"name", "Mark"}}, {{"id", "pointer"}, {"name", "Pointer"}},
                           {{"id", "body"}, {"name", "Body"}}}}}}}};
}

// Showing the padlock switches the chest's volume off, so leaving it brings no exit report.
TEST(FurnitureItems, AShutChestsPadlockClosesWhenThePlayerWalksAwayAndComesBackWithItsMark) {
  ItemsWorld tw([](json& level) { level["objects"].push_back(ChestItem(-3, 4)); });
  GameObject& padlock = *tw.Find("Chest/Padlock");
  tw.RunFor(0.6f);  // past the first second, in which nothing takes E
  tw.Teleport(-3, 3.2f);
  EXPECT_EQ(tw.Warning(), "Press E to Open");
  tw.TapE();
  ASSERT_TRUE(padlock.ActiveSelf());
  tw.Step();  // its start places the mark
  float mark = tw.Find("Chest/Padlock/Mark")->transform().LocalEulerAngles().z;

  tw.Teleport(3, -3);
  tw.Step();
  EXPECT_FALSE(padlock.ActiveSelf()) << "walking away closes it";
  EXPECT_EQ(tw.Warning(), "");
  tw.input().Push(Engine::InputEvent::MouseButton(0, true));
  tw.Step();
  tw.input().Push(Engine::InputEvent::MouseButton(0, false));
  tw.Step();
  EXPECT_FALSE(padlock.GetComponent<Animation>()->IsPlaying()) << "a click away from the chest does not shake it";

  tw.RunFor(0.5f);  // one interaction at most every half second
  tw.Teleport(-3, 3.2f);
  EXPECT_EQ(tw.Warning(), "Press E to Open") << "the chest answers again";
  tw.TapE();
  ASSERT_TRUE(padlock.ActiveSelf());
  EXPECT_FLOAT_EQ(tw.Find("Chest/Padlock/Mark")->transform().LocalEulerAngles().z, mark) << "the same puzzle";
}

}  // namespace
