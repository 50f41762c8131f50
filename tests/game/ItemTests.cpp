/*
 * Brings a player up to the items of a small level and checks what follows: the prompt, then
 * taking, carrying, putting, breaking or repairing. A test may edit the level's JSON before it
 * loads, then teleports beside the item, acts with E, the mouse button or a tap, and reads the
 * inventory, the sounds, the log or the object itself. Sounds hands over what was heard since its
 * last call, so it is emptied just before the act under test. Time moves only through the world's
 * steps, about 0.02 s each, which matters wherever a wait is counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/GameContext.h"
#include "engine/scene/LogSink.h"
#include "furniture/LadderScript.h"
#include "game/ItemsWorld.h"
#include "interaction/KeyScript.h"
#include "platform/Input.h"
#include "weapons/BaseballScript.h"
#include "weapons/PistolScript.h"

using namespace Platform;
using namespace Gravemoor;
using GameTests::FieldsOf;
using GameTests::ItemsWorld;
using GameTests::LookAt;
using GameTests::TapTheMiddleOfTheScreen;
using GameTests::UseTouchControls;

namespace {

const char* const Hook = "sounds/jump.wav";  // every fixture item's hook plays the jump cue

// Compares the object's name, not the ItemScript's own Name. An entry may be empty, so it is
// tested before its name is read.
bool Stored(ItemsWorld& tw, const std::string& name) {
  for (auto& item : tw.Inventory().ItemsInInventory)
    if (item && item->Name() == name) return true;
  return false;
}

TEST(Items, ThePromptFollowsTheVerbAndLeavesWithThePlayer) {
  struct Case {
    const char* item;
    const char* verb;  // replaces the fixture's, when set
    const char* prompt;
    Vector2 at;
  };
  const Case cases[] = {
      {"Key 2", nullptr, "Press E to Grab", {-6, -8}},
      {"Plank", nullptr, "Press E to Knock Down", {3, -8}},
      {"Fuse box", nullptr, "Press and Hold to Maintain", {6, -8}},
      {"Ladder", nullptr, "Press E to Carry", {9, -8}},
      {"Ladder place", nullptr, "Press E to Put", {9, 8}},
      {"Nothing", "Open", "Press E to Open", {-9, 8}},
      {"Nothing", "Hide", "Press E to Hide", {-9, 8}},
      {"Nothing", "Read", "Press E to Read", {-9, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + c.prompt);
    ItemsWorld tw([&](nlohmann::json& level) {
      // The verb is replaced only for the object that has no kind, so those three rows check the
      // prompt's wording apart from what any kind does.
      if (c.verb) FieldsOf(level, "nothing", "ItemScript")["interactionType"] = c.verb;
    });
    // The table gives the item's own place; standing 0.8 m short of it puts the player inside its
    // volume. Key 2 at z -8 is approached from -8.8.
    tw.Teleport(c.at.x, c.at.y - 0.8f);
    EXPECT_TRUE(tw.Item(c.item).playerInRange);
    EXPECT_EQ(tw.Warning(), c.prompt);
    // The middle of the floor is out of reach of the items in the table, so both the range flag
    // and the prompt have to clear.
    tw.Teleport(0, 0);
    EXPECT_FALSE(tw.Item(c.item).playerInRange);
    EXPECT_EQ(tw.Warning(), "");
  }
}

TEST(Items, ThePromptStaysHiddenAfterAnInteractionUntilThePlayerComesBack) {
  ItemsWorld tw;
  tw.Teleport(-9, 7.2f);
  ASSERT_EQ(tw.Warning(), "Press E to Grab");
  tw.Sounds();
  tw.TapE();
  // Sixty steps are well past the half second for which E is refused, so the prompt does not come
  // back merely because that wait is over.
  tw.Step(60);
  EXPECT_EQ(tw.Warning(), "");
  // The player has not left the volume, which shows that the prompt is hidden because of the
  // interaction and not because of the distance.
  EXPECT_TRUE(tw.Item("Nothing").playerInRange);
  EXPECT_FALSE(ItemsWorld::Has(tw.Sounds(), Hook));  // kind None runs no hook
  // Walking out and in again is what brings the prompt back.
  tw.Teleport(-9, 2);
  tw.Teleport(-9, 7.2f);
  EXPECT_EQ(tw.Warning(), "Press E to Grab");
}

TEST(Items, OneReleaseOfEInTwoVolumesTakesOneItemAndTheNextWaitsHalfASecond) {
  ItemsWorld tw;
  // A spot inside both volumes, so a single release of E reaches two items that could each be
  // taken.
  tw.Teleport(-2.8f, 7.4f);
  ASSERT_TRUE(tw.Item("Key 3").playerInRange);
  ASSERT_TRUE(tw.Item("Key 4").playerInRange);
  tw.TapE();
  EXPECT_EQ(tw.Inventory().ItemsInInventory.size(), 1u);
  tw.Step(10);
  tw.TapE();  // 0.2 s later: refused for both
  EXPECT_EQ(tw.Inventory().ItemsInInventory.size(), 1u);
  // Together with the ten steps before, this is about 0.6 s since the first key was taken, so the
  // wait is over and the remaining key can be taken.
  tw.Step(20);
  tw.TapE();
  EXPECT_TRUE(Stored(tw, "Key 3"));
  EXPECT_TRUE(Stored(tw, "Key 4"));
  // The player's list of key ids has to grow with the inventory, one id for each key taken.
  EXPECT_EQ(Game().player->Keys_Grabbed.size(), 2u);
}

// Key 3 lies ahead on the left of the player and Key 4 on the right (offering "Open", so
// that its prompt tells it apart), their volumes overlapping where the player stands; the
// level lists them in either order. The key looked at shows its prompt, and E (or a tap on
// it) takes that key and only that one.
TEST(Items, OfTwoOverlappingItemsThePromptedOneActsWhicheverComesFirstInTheLevel) {
  struct Case {
    bool touch;
    bool key4First;
    const char* looked;
    const char* other;
  };
  const Case cases[] = {
      {false, false, "Key 3", "Key 4"}, {false, false, "Key 4", "Key 3"},
      {false, true, "Key 3", "Key 4"},  {false, true, "Key 4", "Key 3"},
      {true, false, "Key 3", "Key 4"},  {true, false, "Key 4", "Key 3"},
      {true, true, "Key 3", "Key 4"},   {true, true, "Key 4", "Key 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.touch ? "touch, " : "desktop, ") + (c.key4First ? "Key 4 first, " : "Key 3 first, ") +
                 "looking at " + c.looked);
    ItemsWorld tw([&](nlohmann::json& level) {
      auto& objects = level["objects"];
      // Looks the object up by its id at each use, because swapping the two entries changes which
      // position holds which key.
      auto at = [&](const char* id) {
        return std::find_if(objects.begin(), objects.end(), [&](auto& o) { return o.value("id", "") == id; });
      };
      (*at("key3"))["position"] = {-3.4, 0.1, 8};
      (*at("key4"))["position"] = {-2.2, 0.1, 8};
      FieldsOf(level, "key4", "ItemScript")["interactionType"] = "Open";
      // Exchanges the two whole entries, which changes their order in the level and nothing else
      // about them.
      if (c.key4First) std::iter_swap(at("key3"), at("key4"));
      if (c.touch) UseTouchControls(level);
    });
    tw.Teleport(-2.8f, 7.6f);
    LookAt(tw, tw.Find(c.looked)->transform().Position());
    if (c.touch) {
      TapTheMiddleOfTheScreen(tw);
    } else {
      // Range and prompt belong to the desktop controls; on touch no prompt shows, so the tap is
      // judged only by what ends up stored.
      ASSERT_TRUE(tw.Item("Key 3").playerInRange && tw.Item("Key 4").playerInRange);
      EXPECT_EQ(tw.Warning(), std::string(c.looked) == "Key 3" ? "Press E to Grab" : "Press E to Open");
      tw.TapE();
    }
    EXPECT_TRUE(Stored(tw, c.looked));
    EXPECT_FALSE(Stored(tw, c.other));
  }
}

// A key without its KeyScript is switched off at level start, and whether E or a tap reaches
// it, it stays where it is and the log says what it lacks.
TEST(Items, AnItemMissingWhatItsKindNeedsSaysSoWhenActedOn) {
  for (bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "touch" : "desktop");
    // The cursor is set before the world is built, because the first of the expected errors is
    // logged while the level starts.
    size_t cursor = 0;
    Engine::LogSink::Since(cursor);
    ItemsWorld tw([&](nlohmann::json& level) {
      for (auto& o : level["objects"]) {
        if (o.value("id", "") != "key2") continue;
        auto& parts = o["components"];
        parts.erase(std::find_if(parts.begin(), parts.end(), [](auto& part) { return part["kind"] == "KeyScript"; }));
      }
      if (touch) UseTouchControls(level);
    });
    tw.Teleport(-6, -8.8f);
    LookAt(tw, tw.Find("Key 2")->transform().Position());
    if (touch) TapTheMiddleOfTheScreen(tw);
    else tw.TapE();
    EXPECT_TRUE(tw.Find("Key 2")->ActiveSelf());
    EXPECT_TRUE(tw.Inventory().ItemsInInventory.empty());
    std::vector<std::string> errors;
    for (auto& line : Engine::LogSink::Since(cursor))
      if (line.level == LogLevel::Error) errors.push_back(line.message);
    const std::string needs = "a KeyScript on its object (a Key)";
    ASSERT_FALSE(errors.empty());
    // The complaint from the level start has to be the first error, ahead of whatever acting on
    // the key adds.
    EXPECT_EQ(errors[0], "ItemScript on 'Key 2' needs " + needs + "; it is switched off");
    // A tap reaches the switched-off item and is answered with a message of its own, which must be
    // the last error. For E the test asks only for the one from the level start.
    if (touch) {
      EXPECT_EQ(errors.back(), "ItemScript on 'Key 2' cannot act: it needs " + needs);
    }
  }
}

// A piece the player or the inventory lacks is said when the level starts; E on an item that
// needs it then leaves the item where it is instead of taking it.
TEST(Items, AnItemThatNeedsAPieceThePlayerOrTheInventoryLacksStaysAndSaysWhy) {
  struct Case {
    const char* lacking;
    const char* object;
    const char* kind;
    const char* field;
    const char* item;
    Vector3 from;
    const char* said;
  };
  const Case cases[] = {
      {"the ladder's carry point", "player", "HeroPlayerScript", "LadderPointInCamera", "Ladder", {9, 0, -8.8f},
       "ItemScript on 'Ladder' needs the player's LadderPointInCamera (a Ladder); it is switched off"},
      {"the inventory's turntable", "inventoryManager", "InventoryManager", "SlotContainer", "Key 2", {-6, 0, -8.8f},
       "ItemScript on 'Key 2' cannot be kept: the InventoryManager is switched off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lacking);
    size_t cursor = 0;
    Engine::LogSink::Since(cursor);
    // Taking the field out of the JSON leaves that reference unset when the level loads, while the
    // object and its component are still there.
    ItemsWorld tw([&](nlohmann::json& level) { FieldsOf(level, c.object, c.kind).erase(c.field); });
    GameObject& item = *tw.Find(c.item);
    // Noted before E is tapped, so that an item moved to the carry point or under the turntable
    // would be caught.
    Vector3 at = item.transform().Position();
    tw.Teleport(c.from.x, c.from.z);
    LookAt(tw, at);
    tw.TapE();
    EXPECT_TRUE(item.ActiveSelf());
    EXPECT_LT((item.transform().Position() - at).Magnitude(), 1e-4f) << "the item stays where it is";
    EXPECT_FALSE(Game().player->Carrying_Ladder);
    EXPECT_TRUE(tw.Inventory().ItemsInInventory.empty());
    std::vector<std::string> errors;
    for (auto& line : Engine::LogSink::Since(cursor))
      if (line.level == LogLevel::Error) errors.push_back(line.message);
    // The line is searched for among all the errors, since the component that lost its field may
    // log a complaint too.
    EXPECT_NE(std::find(errors.begin(), errors.end(), c.said), errors.end()) << ::testing::PrintToString(errors);
  }
}

TEST(Items, EDoesNothingWhileTheInventoryIsOpen) {
  ItemsWorld tw;
  tw.Teleport(-6, -8.8f);
  // Makes sure that E would have had a target, so that the refusal below is owed to the open
  // inventory.
  ASSERT_TRUE(tw.Item("Key 2").playerInRange);
  tw.Hud().Click_Inventory();
  tw.TapE();
  EXPECT_TRUE(tw.Inventory().ItemsInInventory.empty());
  EXPECT_TRUE(tw.Find("Key 2")->ActiveSelf());
}

TEST(Items, CarryingABoxShowsNoPrompts) {
  ItemsWorld tw;
  // Set before the player arrives, so that the item's range check already runs with a box in the
  // hands.
  Game().player->isHoldingBox = true;
  tw.Teleport(-6, -8.8f);
  EXPECT_FALSE(tw.Item("Key 2").playerInRange);
  EXPECT_EQ(tw.Warning(), "");
  tw.TapE();
  EXPECT_TRUE(tw.Inventory().ItemsInInventory.empty());
}

TEST(Items, AFullInventoryRefusesKeysKitsAndWeaponsWithAWarning) {
  for (const char* name : {"Key 2", "Medical kit", "Pistol", "Baseball bat"}) {
    SCOPED_TRACE(name);
    ItemsWorld tw;
    GameObject& spare = *tw.Find("Key 1");
    // Fills all eight slots with copies; the original Key 1 stays in the level and is not counted.
    for (int i = 0; i < InventoryManager::Capacity; ++i) tw.Inventory().Add_Item(Instantiate(spare));
    ASSERT_FALSE(tw.Inventory().Has_Inventory_Room());
    Vector3 at = tw.Find(name)->transform().Position();
    tw.Teleport(at.x, at.z - 0.8f);
    tw.Sounds();
    tw.TapE();
    EXPECT_EQ(tw.Warning(), "No room in Inventory");
    EXPECT_EQ(tw.Inventory().ItemsInInventory.size(), 8u);
    EXPECT_TRUE(tw.Find(name)->ActiveSelf());
    // Kept in a variable because asking again would return an empty list. Neither the grab cue nor
    // the item's hook may be heard, so the refusal has to come before both.
    auto heard = tw.Sounds();
    EXPECT_FALSE(ItemsWorld::Has(heard, "sounds/item_grab.wav"));
    EXPECT_FALSE(ItemsWorld::Has(heard, Hook));
  }
}

// Follows one pickup through its effects: the cue and the hook play, the key's id goes to the
// player, and the object stays alive but hidden, untagged, kinematic and parented to the
// turntable.
TEST(Items, APickedUpKeyIsStoredInertAndHiddenUnderTheTurntable) {
  ItemsWorld tw;
  tw.Teleport(-6, -8.8f);
  tw.Sounds();
  tw.TapE();
  GameObject& key = *tw.Find("Key 2");
  auto heard = tw.Sounds();
  EXPECT_TRUE(ItemsWorld::Has(heard, "sounds/item_grab.wav"));
  EXPECT_TRUE(ItemsWorld::Has(heard, Hook));
  EXPECT_TRUE(key.GetComponent<KeyScript>()->isGrabbed);
  // The list holds key ids and not objects; the one expected here is the id of Key 2.
  EXPECT_EQ(Game().player->Keys_Grabbed, std::vector<int>{2});
  EXPECT_FALSE(key.ActiveSelf());
  EXPECT_EQ(key.transform().Parent(), &tw.Inventory().SlotContainer->transform());
  EXPECT_TRUE(key.CompareTag("Untagged"));
  EXPECT_TRUE(key.GetComponent<Rigidbody>()->isKinematic);
  EXPECT_NEAR(key.transform().LocalScale().x, tw.Inventory().ItemSize, 1e-5f) << "the key is a cube of 1 m";
  EXPECT_EQ(tw.Warning(), "");
}

// A small thing and a large one fill their slot alike: each is shrunk until its longest
// side is the turntable's item size, whatever its own size and shape.
TEST(Items, EveryStoredItemIsShrunkToTheSameLongestSide) {
  for (Vector3 scale : {Vector3{0.07f, 0.01f, 0.02f}, Vector3{0.3f, 0.3f, 0.3f}, Vector3{0.2f, 2.6f, 0.1f}}) {
    ItemsWorld tw([&](nlohmann::json& level) {
      for (auto& o : level["objects"])
        if (o["name"] == "Key 2") {
          o["scale"] = {scale.x, scale.y, scale.z};
          // Its volume keeps its reach of 1 m.
          o["components"][0]["fields"]["radius"] = 1 / std::max({scale.x, scale.y, scale.z});
        }
    });
    tw.Teleport(-6, -8.8f);
    tw.TapE();
    // The stored key hangs under the turntable, so its world scale is read. The key is a cube of 1
    // m, which makes that scale its size in metres.
    Vector3 stored = tw.Find("Key 2")->transform().LossyScale();
    EXPECT_NEAR(std::max({stored.x, stored.y, stored.z}), tw.Inventory().ItemSize, 1e-4f)
        << "a key of " << scale.x << " x " << scale.y << " x " << scale.z << " m";
  }
}

TEST(Items, APistolKnowsWhetherItWasPickedUpBeforeAndLeavesTheHandWhenDropped) {
  ItemsWorld tw;
  HeroPlayerScript& hero = *Game().player;
  ItemScript& pistol = tw.Item("Pistol");
  // The bat is switched on first so that taking the pistol can be seen to switch it off.
  Game().bat->SetEnabled(true);
  tw.Teleport(0, -8.8f);
  EXPECT_FALSE(pistol.isGrabbedBefore);
  tw.TapE();
  EXPECT_TRUE(pistol.isGrabbedBefore);
  EXPECT_TRUE(Game().pistol->Enabled());
  EXPECT_FALSE(Game().bat->Enabled());

  tw.Hud().Click_Inventory();
  tw.Hud().Click_Inventory_UseIt();
  tw.RunFor(0.35f);
  ASSERT_TRUE(hero.Hand_Pistol->ActiveSelf());
  tw.Hud().Click_Inventory();
  // The pistol is both the selected entry and the weapon in the hand, so the drop has to switch
  // its script off, empty the hand and take the hit button away.
  tw.Hud().Click_Inventory_Drop();
  EXPECT_FALSE(Game().pistol->Enabled());
  EXPECT_FALSE(hero.Hand_Pistol->ActiveSelf());
  EXPECT_FALSE(tw.Hud().Button_Hit->ActiveSelf());
  EXPECT_TRUE(pistol.gameObject().CompareTag("Item"));

  // Gives the dropped pistol time to fall and come to rest before its position is read.
  tw.RunFor(1.5f);
  // Steps away first, so that the player enters the volume anew at the place where the pistol
  // landed.
  tw.Teleport(3, -3);
  Vector3 at = pistol.transform().Position();
  tw.Teleport(at.x, at.z - 0.8f);
  ASSERT_TRUE(pistol.playerInRange);
  tw.TapE();
  EXPECT_EQ(tw.Inventory().ItemsInInventory.size(), 1u);
  // The flag outlives the drop, so a second pickup can be told from the first.
  EXPECT_TRUE(pistol.isGrabbedBefore);
}

TEST(Items, KindNoneAndAPutLadderDoNothing) {
  for (const char* name : {"Nothing", "Ladder"}) {
    SCOPED_TRACE(name);
    ItemsWorld tw;
    // Set in both rounds but of consequence only to the ladder, which counts as already put and
    // must refuse to be carried.
    tw.Find("Ladder")->GetComponent<LadderScript>()->isPut = true;
    Vector3 at = tw.Find(name)->transform().Position();
    tw.Sounds();
    // Calls the item directly, without range or key, so that nothing but the item's kind and state
    // can stop it.
    tw.Item(name).Interact();
    tw.Step();
    EXPECT_TRUE(tw.Sounds().empty());
    EXPECT_FALSE(Game().player->Carrying_Ladder);
    EXPECT_TRUE((tw.Find(name)->transform().Position() - at).Magnitude() < 1e-4f);
  }
}

TEST(Items, ALadderIsCarriedInViewAndPutAtItsPlace) {
  ItemsWorld tw;
  HeroPlayerScript& hero = *Game().player;
  tw.Teleport(9, -8.8f);
  tw.TapE();
  GameObject& ladder = *tw.Find("Ladder");
  ASSERT_EQ(hero.Carrying_Ladder.Get(), &ladder);
  EXPECT_FALSE(ladder.GetComponent<BoxCollider>()->Enabled());
  // The ladder becomes a sibling of the carry point and not its child, so it follows the same
  // parent as the point does.
  EXPECT_EQ(ladder.transform().Parent(), hero.LadderPointInCamera->transform().Parent());
  tw.Teleport(4, 0);
  EXPECT_EQ(ladder.transform().Parent(), hero.LadderPointInCamera->transform().Parent());  // moves with the view
  EXPECT_LT((ladder.transform().Position() - hero.LadderPointInCamera->transform().Position()).Magnitude(), 0.01f);

  // Lets the half second after the pickup pass, or E at the ladder's place would be refused.
  tw.Step(30);
  tw.Teleport(9, 7.2f);
  ASSERT_TRUE(tw.Item("Ladder place").playerInRange);
  // The ladder comes along with the player, yet must not offer itself while it is carried; only
  // its place may answer E.
  EXPECT_FALSE(tw.Item("Ladder").playerInRange);
  Transform& place = tw.Find("Ladder place")->transform();
  // Copied now because the place is destroyed once the ladder is put, and the ladder has to take
  // over both its position and its scale.
  Vector3 point = place.Position(), scale = place.LocalScale();
  tw.TapE();
  EXPECT_FALSE(hero.Carrying_Ladder);
  EXPECT_EQ(tw.Find("Ladder place"), nullptr);
  EXPECT_EQ(ladder.transform().Parent(), nullptr);
  EXPECT_LT((ladder.transform().Position() - point).Magnitude(), 1e-4f);
  EXPECT_LT((ladder.transform().LocalScale() - scale).Magnitude(), 1e-4f);
  EXPECT_TRUE(ladder.GetComponent<BoxCollider>()->Enabled());
  EXPECT_TRUE(ladder.CompareTag("Untagged"));
  // Without its item and ladder scripts the ladder is plain scenery and cannot be picked up again.
  EXPECT_EQ(ladder.GetComponent<ItemScript>(), nullptr);
  EXPECT_EQ(ladder.GetComponent<LadderScript>(), nullptr);
}

TEST(Items, APlankKnockedDownFallsAndIsGoneTwoSecondsLater) {
  ItemsWorld tw;
  tw.Teleport(3, -8.8f);
  tw.Sounds();
  float y = tw.Find("Plank")->transform().Position().y;
  tw.TapE();
  auto heard = tw.Sounds();
  EXPECT_TRUE(ItemsWorld::Has(heard, "sounds/wood_break_1.wav"));
  EXPECT_TRUE(ItemsWorld::Has(heard, Hook));
  // With its collider off, the plank is not held up by anything it touches and falls freely.
  EXPECT_FALSE(tw.Find("Plank")->GetComponent<BoxCollider>()->Enabled());
  tw.Step(60);  // thrown up by the blow, then down
  EXPECT_LT(tw.Find("Plank")->transform().Position().y, y - 0.5f);
  // The sixty steps took about 1.2 s, so this brings the total to about 2.3 s, past the two
  // seconds after which the plank is removed.
  tw.RunFor(1.1f);
  EXPECT_EQ(tw.Find("Plank"), nullptr);
}

// The picture starts full and loses a third at each step: 2/3 at once, 1/3 after a second, and at
// the third step, two seconds in, the repair is done. Letting go before that fills it again and
// hides it.
TEST(Items, HoldingTheButtonRepairsOnTheThirdStepAndLettingGoEarlyStartsAgain) {
  ItemsWorld tw;
  tw.Teleport(6, -8.8f);
  tw.RunFor(0.6f);  // more than a second since the (never taken) last step
  ItemScript& repair = tw.Item("Fuse box");
  Image& fill = *repair.imageToFill;
  tw.input().Push(Engine::InputEvent::MouseButton(0, true));
  tw.Step();
  EXPECT_NEAR(fill.FillAmount(), 2.0f / 3, 1e-4f);  // the first step comes at once
  EXPECT_TRUE(fill.gameObject().ActiveSelf());
  EXPECT_TRUE(Game().player->isHeroBusy);
  // Half a second is too short for a second step, so the release comes with only one third gone.
  tw.RunFor(0.5f);
  tw.input().Push(Engine::InputEvent::MouseButton(0, false));
  tw.Step();
  EXPECT_EQ(fill.FillAmount(), 1);
  EXPECT_FALSE(fill.gameObject().ActiveSelf());

  // Puts more than a second between the last step and the new hold, so that its first step comes
  // at once again.
  tw.RunFor(1);
  tw.Sounds();
  tw.input().Push(Engine::InputEvent::MouseButton(0, true));
  tw.Step();
  // The second step has come after 1 s and the third is due at 2 s, so a third of the picture is
  // left and the box is still there.
  tw.RunFor(1.9f);
  EXPECT_NEAR(fill.FillAmount(), 1.0f / 3, 1e-4f);
  ASSERT_TRUE(tw.Find("Fuse box"));
  // Carries the hold to about 2.1 s, past the third step, which removes the box.
  tw.RunFor(0.2f);
  EXPECT_EQ(tw.Find("Fuse box"), nullptr);
  auto heard = tw.Sounds();
  EXPECT_TRUE(ItemsWorld::Has(heard, "sounds/repair_done.wav"));
  EXPECT_TRUE(ItemsWorld::Has(heard, Hook));
}

TEST(Items, OnTouchNoPromptShowsAndOneTapRepairsAtOnce) {
  ItemsWorld tw([](nlohmann::json& level) {
    FieldsOf(level, "manager", "GravemoorGameManager")["controllerType"] = "Mobile";
    FieldsOf(level, "hud", "GameCanvas")["layerMaskForInteract"] = {"Default"};
  });
  tw.Teleport(6, -9.4f);
  // On touch the tap acts on what the middle of the view is on, so the view is turned to the box
  // instead of relying on the player's range.
  tw.Look().h = 0;
  tw.Look().v = 20;  // down at the fuse box, 1.4 m ahead
  tw.Step(30);
  ItemScript& repair = tw.Item("Fuse box");
  EXPECT_FALSE(repair.playerInRange);
  EXPECT_EQ(tw.Warning(), "");
  Vector2 centre{Screen::Width() / 2.0f, Screen::Height() / 2.0f};
  using Touch = Engine::InputEvent;
  tw.input().Push(Touch::Touch(Touch::Type::TouchDown, 0, centre));
  tw.Step();
  // Emptied between finger down and finger up, so the repair cue can only come from the release
  // that completes the tap. No hold and no three steps are needed here.
  tw.Sounds();
  tw.input().Push(Touch::Touch(Touch::Type::TouchUp, 0, centre));
  tw.Step(2);
  EXPECT_EQ(tw.Find("Fuse box"), nullptr);
  EXPECT_TRUE(ItemsWorld::Has(tw.Sounds(), "sounds/repair_done.wav"));
}

}  // namespace
