// Doors, double doors, keys and the chest padlock, on the slice with the full HUD, through
// the operations the items call and the real clips, sounds and frames.
#include <gtest/gtest.h>

#include "core/GameContext.h"
#include "furniture/ChestScript.h"
#include "furniture/DoorScript.h"
#include "furniture/LockManager.h"
#include "game/Furnished.h"
#include "platform/Animation.h"
#include "platform/Physics.h"
#include "platform/UI.h"

using namespace Platform;
using namespace Gravemoor;
using GameTests::Arena;
using GameTests::FieldsOf;
using GameTests::CountHeard;
using GameTests::Furnish;
using GameTests::Heard;
using GameTests::WarningShown;
using nlohmann::json;

namespace {

json Vec(Vector3 v) { return {v.x, v.y, v.z}; }

// A leaf hinged at `at`: its trigger volume, its clips and the DoorScript, with the leaf
// itself as the child the clips turn.
json Door(const std::string& id, Vector3 at, bool left, json fields = json::object()) {
  std::string side = left ? "Left" : "Right";
  fields["leftDoor"] = left;
  return {{"id", id}, {"name", id}, {"position", Vec(at)},
          {"components", {{{"kind", "BoxCollider"}, {"fields", {{"isTrigger", true}, {"size", {1.5, 2.5, 1.5}}}}},
                          {{"kind", "Animation"},
                           {"fields", {{"clips", {"clips/Custom_Animation_Door" + side + "_Open.json",
                                                  "clips/Custom_Animation_Door" + side + "_Try.json"}}}}},
                          {{"kind", "DoorScript"}, {"fields", fields}}}},
          {"children", {{{"name", "Leaf"}}}}};
}

DoorScript& DoorOf(Arena& tw, const std::string& name) { return *tw.Find(name)->GetComponent<DoorScript>(); }
// Angles past 180 are folded to negative ones so that the two leaves compare with opposite signs:
// a reading of 260 becomes -100, the left leaf's open pose, while the right leaf's 100 stays as it
// is.
float Swing(Arena& tw, const std::string& name) {
  float y = tw.Find(name + "/Leaf")->transform().LocalEulerAngles().y;
  return y > 180 ? y - 360 : y;
}
// Puts a key in the hand directly, with no pickup. Both the id and the active hand object are set,
// since a used key is later recognised by that object going inactive.
void TakeKey(int id) {
  Game().player->currentKeyIdinHands = id;
  Game().player->Hand_Key->SetActive(true);
}

TEST(Doors, ADoubleDoorTogglesBothLeavesAndSwapsMismatchedStates) {
  Arena tw([](json& level) {
    Furnish(level);
    level["objects"].push_back(Door("Left leaf", {-0.8f, 0, 6}, true));
    level["objects"].push_back(Door("Right leaf", {0.8f, 0, 6}, false));
    level["objects"].push_back(Door("Far door", {6, 0, 6}, true));  // more than 4 units away
  });
  tw.Run(1.1f);  // a door takes no attempt in the game's first second either
  // The result is dropped on purpose: sounds from before the attempt must not count towards the
  // two openings expected below.
  tw.Listen(Arena::Frame);
  // Only the left leaf is called. The right one, 1.6 units away, has to follow through the double
  // door pairing, while the far door, 6.8 units from this leaf, has to stay shut.
  DoorOf(tw, "Left leaf").TryToOpen();
  auto heard = tw.Listen(1.5f);
  EXPECT_TRUE(DoorOf(tw, "Left leaf").isOpened);
  EXPECT_TRUE(DoorOf(tw, "Right leaf").isOpened);
  EXPECT_FALSE(DoorOf(tw, "Far door").isOpened);
  EXPECT_NEAR(Swing(tw, "Left leaf"), -100, 0.5f);
  EXPECT_NEAR(Swing(tw, "Right leaf"), 100, 0.5f);
  EXPECT_EQ(CountHeard(heard, "door_open"), 2);

  // Leaves out of step each toggle their own state: they end up swapped.
  DoorOf(tw, "Right leaf").isOpened = false;
  // Going in, the left leaf is open and the right is flagged shut, so toggling each gives left
  // shut and right open. The 1.5 seconds listened above also carry this call past the limit of one
  // attempt a second.
  DoorOf(tw, "Right leaf").TryToOpen();
  heard = tw.Listen(1.5f);
  EXPECT_FALSE(DoorOf(tw, "Left leaf").isOpened);
  EXPECT_TRUE(DoorOf(tw, "Right leaf").isOpened);
  EXPECT_NEAR(Swing(tw, "Left leaf"), 0, 0.5f) << "closed backwards along its opening path";
  EXPECT_EQ(CountHeard(heard, "door_close"), 1);
}

TEST(Doors, OneAttemptASecondAndADoorAuthoredOpenClosesFromTheEnd) {
  Arena tw([](json& level) {
    Furnish(level);
    level["objects"].push_back(Door("Door", {0, 0, 6}, true, {{"isOpened", true}}));
  });
  tw.Run(1.1f);  // past the first second of the game clock
  DoorScript& door = DoorOf(tw, "Door");
  door.TryToOpen();
  EXPECT_EQ(CountHeard(tw.Listen(Arena::Frame), "door_close"), 1);
  EXPECT_FALSE(door.isOpened);
  // One frame of closing has already run, hence the tolerance of 2 degrees instead of 0.5.
  EXPECT_NEAR(Swing(tw, "Door"), -100, 2) << "it starts from the open end";
  door.TryToOpen();  // within the second: nothing, not even a sound
  // 1.3 seconds covers both the rest of the closing swing and the one-second limit counted from
  // the first attempt, so the next call is accepted.
  auto heard = tw.Listen(1.3f);
  EXPECT_FALSE(door.isOpened);
  EXPECT_EQ(heard.size(), 0u);
  EXPECT_NEAR(Swing(tw, "Door"), 0, 0.5f);
  door.TryToOpen();
  // No frame runs in between: the flag flips inside the call, ahead of the swing.
  EXPECT_TRUE(door.isOpened);
}

TEST(Doors, ALockedDoubleDoorRattlesBothLeavesWithoutAKeyAndOneWithTheWrongKey) {
  Arena tw([](json& level) {
    Furnish(level);
    json locked = {{"isLocked", true}, {"giveLockMessage", true}, {"KeyID_ToOpen", 3}};
    level["objects"].push_back(Door("Left leaf", {-0.8f, 0, 6}, true, locked));
    level["objects"].push_back(Door("Right leaf", {0.8f, 0, 6}, false, locked));
  });
  tw.Run(1.1f);
  // No key has been taken yet, so this is the empty-handed case, where both leaves rattle.
  DoorOf(tw, "Left leaf").TryToOpen();
  auto heard = tw.Listen(0.1f);
  EXPECT_EQ(CountHeard(heard, "door_try"), 2);
  EXPECT_EQ(WarningShown(), "Locked. Find the key!");
  // Together with the 0.1 seconds listened above this makes 1.1, past the one-second limit. With a
  // shorter wait the wrong-key attempt would be ignored and neither sound nor message would come.
  tw.Run(1);

  // Key 4 against a lock that wants 3.
  TakeKey(4);
  DoorOf(tw, "Left leaf").TryToOpen();
  heard = tw.Listen(0.1f);
  EXPECT_EQ(CountHeard(heard, "door_try"), 1);
  EXPECT_EQ(WarningShown(), "Wrong Key!");
  EXPECT_TRUE(DoorOf(tw, "Left leaf").isLocked);
}

TEST(Doors, TheRightKeyIsUsedUpAndOpensBothLeavesHalfASecondLaterOnce) {
  Arena tw([](json& level) {
    Furnish(level);
    json locked = {{"isLocked", true}, {"KeyID_ToOpen", 3}};
    level["objects"].push_back(Door("Left leaf", {-0.8f, 0, 6}, true, locked));
    level["objects"].push_back(Door("Right leaf", {0.8f, 0, 6}, false, locked));
  });
  tw.Run(1.1f);
  TakeKey(3);
  DoorOf(tw, "Left leaf").TryToOpen();
  EXPECT_FALSE(Game().player->Hand_Key->ActiveSelf()) << "the key leaves the hand";
  // Stops just short of the half-second delay, so the unlocking is heard while the leaf is still
  // shut.
  auto heard = tw.Listen(0.45f);
  EXPECT_EQ(CountHeard(heard, "door_unlock"), 1);
  EXPECT_EQ(CountHeard(heard, "door_try"), 0);
  EXPECT_FALSE(DoorOf(tw, "Left leaf").isOpened);
  // Runs well past the delay, so that a second, repeated opening of either leaf would push the
  // count above two.
  heard = tw.Listen(2);
  EXPECT_EQ(CountHeard(heard, "door_open"), 2) << "each leaf swings open once";
  EXPECT_TRUE(DoorOf(tw, "Left leaf").isOpened);
  EXPECT_TRUE(DoorOf(tw, "Right leaf").isOpened);
  // The key was used on the left leaf only, yet its partner's lock must be cleared as well.
  EXPECT_FALSE(DoorOf(tw, "Right leaf").isLocked);
}

// ---- the padlock ----------------------------------------------------------------------

json Chest(json lockFields) {
  // These strings are the ids of objects declared below, so an id has to change in both places.
  // update overwrites keys of the same name, so a caller can add fields such as offset but cannot
  // replace the wiring.
  lockFields.update({{"lockAnim", "padlock"}, {"clips", {"clips/Padlock_Shake_1.json", "clips/Padlock_Shake_2.json"}},
                     {"lockItem", "mark"}, {"rotatableItem", "pointer"}, {"lockObject", "body"},
                     {"treasureScript", "chest"}});
  return {{"id", "chest"}, {"name", "Chest"}, {"position", {0, 0, 5}},
          {"components", {{{"kind", "SphereCollider"}, {"fields", {{"isTrigger", true}, {"radius", 1.5}}}},
                          {{"kind", "ChestScript"},
                           {"fields", {{"Cover", "lid"}, {"collider", "chest"}, {"Lock", "padlock"}, {"itemInChest", "gem"}}}}}},
          {"children",
           {{{"id", "lid"}, {"name", "Lid"},
             {"components", {{{"kind", "Animation"}, {"fields", {{"clips", {"clips/Chest_Cover_Open.json"}}}}}}}},
            {{"id", "gem"}, {"name", "Gem"},
             {"components", {{{"kind", "SphereCollider"}, {"fields", {{"isTrigger", true}, {"radius", 0.2}}}}}}},
            {{"id", "padlock"}, {"name", "Padlock"}, {"active", false},
             {"components", {{{"kind", "Animation"}}, {{"kind", "LockManager"}, {"fields", lockFields}}}},
             {"children", {{{"id", "mark"}, {"name", "Mark"}}, {{"id", "pointer"}, {"name", "Pointer"}},
                           {{"id", "body"}, {"name", "Body"}}}}}}}};
}

class Padlock : public ::testing::Test {
 protected:
  Arena tw{[](json& level) {
    Furnish(level);
    level["objects"].push_back(Chest({{"offset", 0}}));  // the pointer holds still where the test puts it
  }};
  LockManager* lock = nullptr;

  // The level runs a frame before the padlock is activated, and the padlock then gets a frame of
  // its own, by which time its mark has been placed. The first case reads that mark straight after
  // this.
  void SetUp() override {
    tw.Tick();
    tw.Find("Chest/Padlock")->SetActive(true);  // what the chest's item does on interaction
    tw.Tick();
    lock = tw.Find("Chest/Padlock")->GetComponent<LockManager>();
  }
  // The mark at `mark` degrees and the pointer at `pointer`, then a click's release.
  void Release(float mark, float pointer) {
    tw.Find("Chest/Padlock/Mark")->transform().SetLocalEulerAngles({0, 0, mark});
    // The pointer is set through the script's own angle, while the mark is set on its transform,
    // replacing the random placement.
    lock->angle = pointer;
    // Press and release go into separate frames, so the script sees the button held before it is
    // let go.
    tw.input().Push(Engine::InputEvent::MouseButton(0, true));
    tw.Tick();
    tw.input().Push(Engine::InputEvent::MouseButton(0, false));
    tw.Tick();
  }
  bool GemFree() { return tw.Find("Chest/Gem")->GetComponent<Collider>()->Enabled(); }
};

TEST_F(Padlock, TheMarkIsPlacedAtRandomWithinTheSwing) {
  float mark = tw.Find("Chest/Padlock/Mark")->transform().LocalEulerAngles().z;
  // Folds the reading to a signed angle, so that 300 counts as -60 and can be held against the
  // range of -80 to 80.
  mark = mark > 180 ? mark - 360 : mark;
  EXPECT_GE(mark, -80);
  EXPECT_LT(mark, 80);
  EXPECT_FALSE(GemFree()) << "nothing is taken from a shut chest";
}

TEST_F(Padlock, AMissAt19Point5DegreesShakesAndSwingsAgainTwoSecondsLater) {
  tw.Listen(Arena::Frame);  // what the start played
  // 49.5 - 30 is 19.5 degrees, a miss. With the hit at 19 in the next case, this pins the
  // tolerance to within half a degree.
  Release(30, 49.5f);
  EXPECT_TRUE(lock->selected);
  EXPECT_TRUE(lock->isLocked);
  EXPECT_TRUE(tw.Find("Chest/Padlock")->GetComponent<Animation>()->IsPlaying()) << "the padlock shakes";
  EXPECT_EQ(CountHeard(tw.Listen(Arena::Frame), "padlock"), 1);
  EXPECT_EQ(CountHeard(tw.Listen(1.8f), "padlock"), 0);
  EXPECT_TRUE(lock->selected);
  // A second release while stopped tries the same place again and shakes again.
  Release(30, 49.5f);
  // 1.8 and 0.2 seconds plus the few frames between them come to just over two seconds since the
  // first miss, but only about 0.2 since the second. The pointer moving again therefore shows that
  // the second miss does not postpone the resume.
  tw.Run(0.2f);
  EXPECT_FALSE(lock->selected) << "the first miss's resume, two seconds after it";
  EXPECT_TRUE(lock->isLocked);
}

TEST_F(Padlock, AHitAt19DegreesOpensTheChestAndFreesTheItem) {
  // From -5 to 14 is 19 degrees. With the mark read as 355, plain subtraction would give 341 and a
  // miss.
  Release(-5, 14);  // the shortest way round the dial
  EXPECT_FALSE(lock->isLocked);
  EXPECT_FALSE(lock->Enabled());
  EXPECT_FALSE(tw.Find("Chest/Padlock/Body")->ActiveSelf());
  ChestScript& chest = *tw.Find("Chest")->GetComponent<ChestScript>();
  EXPECT_TRUE(chest.isOpened);
  EXPECT_FALSE(tw.Find("Chest")->GetComponent<SphereCollider>()->Enabled());
  EXPECT_TRUE(GemFree());
  tw.Run(1.1f);
  // Compares whole rotations because a pitch of -105 can equally be read back as Euler angles
  // (-75, 180, 180), which would fail a check on x alone.
  EXPECT_LT(Quaternion::Angle(tw.Find("Chest/Lid")->transform().LocalRotation(), Quaternion::Euler(-105, 0, 0)), 1)
      << "the lid is up";
}

TEST_F(Padlock, PointerAndMarkOnEitherSideOfZeroAreMeasuredTheShortWay) {
  // The two are 10 degrees apart across zero, well within the tolerance. If -5 were taken as 355
  // without wrapping, the gap would come out as 350.
  Release(5, -5);
  EXPECT_FALSE(lock->isLocked);
}

}  // namespace
