// Drawers, cabinets, boxes, hiding places and notes on the slice with the full HUD, through
// the operations their items call and the real clips, colliders, cameras and frames.
#include <gtest/gtest.h>

#include "atmosphere/BlinkEffect.h"
#include "core/GameContext.h"
#include "furniture/BoxScript.h"
#include "furniture/CabinetScript.h"
#include "furniture/DrawerScript.h"
#include "furniture/HideScript.h"
#include "furniture/NoteScript.h"
#include "game/Furnished.h"
#include "interaction/ItemScript.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/UI.h"

using namespace Platform;
using namespace Gravemoor;
using GameTests::Arena;
using GameTests::ComponentJson;
using GameTests::FieldsOf;
using GameTests::CountHeard;
using GameTests::Furnish;
using GameTests::Heard;
using GameTests::WarningShown;
using nlohmann::json;

namespace {

json Trigger(float radius) { return ComponentJson("SphereCollider", {{"isTrigger", true}, {"radius", radius}}); }
// A visible part that pulses until used.
json Pulsing(const char* name) {
  return {{"name", name},
          {"components", {ComponentJson("MeshFilter", {{"primitive", "Cube"}}), ComponentJson("MeshRenderer"), ComponentJson("BlinkEffect")}}};
}

// A small object with a trigger of its own: what a drawer or a cabinet may hold.
json Trinket(const std::string& id) { return {{"id", id}, {"name", id}, {"components", {Trigger(0.2f)}}}; }

// An item inside furniture counts as takeable when its own collider is on; the drawer and the
// cabinet keep it off until they free it.
bool Takeable(Arena& tw, const std::string& name) { return tw.Find(name)->GetComponent<Collider>()->Enabled(); }
HeroPlayerScript& Hero() { return *Game().player; }

// Each test gets a fresh world with a drawer locked for key 5 and the ring inside it, so what one
// test opens cannot carry over to the next.
class Drawer : public ::testing::Test {
 protected:
  Arena tw{[](json& level) {
    Furnish(level);
    level["objects"].push_back(
        {{"id", "drawer"}, {"name", "Drawer"}, {"position", {0, 0.8, 3}},
         {"components", {Trigger(1), ComponentJson("Animation", {{"clips", {"clips/DrawerOpen.json", "clips/DrawerClose.json"}}}),
                         ComponentJson("DrawerScript", {{"isLocked", true}, {"KeyID_ToOpen", 5}, {"itemInDrawer", "ring"}})}},
         {"children", {Pulsing("Body"), Trinket("ring")}}});
  }};
  DrawerScript& drawer() { return *tw.Find("Drawer")->GetComponent<DrawerScript>(); }
};

TEST_F(Drawer, LockedItRefusesTheWrongKeyAndNoKeyAlikeAndTheRightOneOpensItAtOnce) {
  tw.Run(1.1f);
  tw.Listen(Arena::Frame);
  // -1 stands for empty hands and 4 for a wrong key. The model in the hand is shown or hidden to
  // match, so that id and model agree.
  for (int key : {-1, 4}) {
    Hero().currentKeyIdinHands = key;
    Hero().Hand_Key->SetActive(key >= 0);
    drawer().Interact();
    EXPECT_EQ(CountHeard(tw.Listen(Arena::Frame), "door_try"), 1) << "key " << key;
    EXPECT_EQ(WarningShown(), "Locked! Find the key.") << "key " << key;
    EXPECT_FALSE(drawer().isOpened);
    // Leaves more than the second the drawer can demand between attempts, so that the next key is
    // really tried, the right one after the loop included.
    tw.Run(1.1f);
  }
  // The model is still shown from the pass with key 4, so only the id changes here, and finding it
  // hidden afterwards is a real change. One Interact both unlocks and opens.
  Hero().currentKeyIdinHands = 5;
  drawer().Interact();
  EXPECT_FALSE(drawer().isLocked);
  EXPECT_TRUE(drawer().isOpened);
  EXPECT_FALSE(Hero().Hand_Key->ActiveSelf()) << "the key is used up";
  EXPECT_EQ(CountHeard(tw.Listen(Arena::Frame), "door_unlock"), 1);
}

// Counted from the first opening, the drawer is shut at 0.2 s, a reopening is refused at 0.4 s,
// and at 1.05 s the ring is free and the drawer opens again. Had the closing or the refused try
// restarted a one-second wait, it would last until 1.2 or 1.4 s and the checks at 1.05 s would
// fail.
TEST_F(Drawer, ItsItemIsFreedASecondAfterOpeningEvenIfClosedAndReopeningWaitsASecond) {
  drawer().isLocked = false;
  tw.Run(1.1f);
  EXPECT_FALSE(Takeable(tw, "Drawer/ring"));
  drawer().Interact();
  tw.Run(0.2f);
  drawer().Interact();  // closing needs no wait of its own
  EXPECT_FALSE(drawer().isOpened);
  tw.Run(0.2f);
  drawer().Interact();  // opening again within a second of the last opening: ignored
  EXPECT_FALSE(drawer().isOpened);
  EXPECT_FALSE(Takeable(tw, "Drawer/ring"));
  tw.Run(0.65f);
  EXPECT_TRUE(Takeable(tw, "Drawer/ring")) << "a second after the opening began, shut since";
  EXPECT_FALSE(tw.Find("Drawer/Body")->GetComponent<BlinkEffect>()->Enabled()) << "its highlight is over";
  drawer().Interact();
  EXPECT_TRUE(drawer().isOpened);
  tw.Run(0.6f);
  EXPECT_NEAR(tw.Find("Drawer/Body")->transform().LocalPosition().z, -0.4f, 1e-3f) << "pulled out";
}

TEST(Cabinet, OpensOnceLosesItsPromptAndFreesItsItemASecondLater) {
  Arena tw([](json& level) {
    Furnish(level);
    level["objects"].push_back(
        {{"id", "cabinet"}, {"name", "Cabinet"}, {"position", {0, 0, 3}},
         {"components", {Trigger(1), ComponentJson("Animation", {{"clips", {"clips/Open.json"}}}),
                         ComponentJson("ItemScript", {{"itemType", "Cabinet"}, {"interactionType", "Open"}}),
                         ComponentJson("CabinetScript", {{"itemInCabinet", "kit"}})}},
         {"children", {{{"name", "Door"}}, Trinket("kit")}}});
  });
  tw.Tick();
  auto* cabinet = tw.Find("Cabinet")->GetComponent<CabinetScript>();
  cabinet->Open();
  tw.Tick();
  EXPECT_FALSE(tw.Find("Cabinet")->GetComponent<ItemScript>()) << "no more prompt or interaction";
  EXPECT_FALSE(tw.Find("Cabinet")->GetComponent<SphereCollider>()->Enabled());
  EXPECT_FALSE(Takeable(tw, "Cabinet/kit"));
  tw.Run(1);
  EXPECT_TRUE(Takeable(tw, "Cabinet/kit"));
  // Looked up again through Find, since the component behind `cabinet` is gone by now; that
  // pointer must not be used once the kit is freed.
  EXPECT_FALSE(tw.Find("Cabinet")->GetComponent<CabinetScript>()) << "it never closes";
  // Angle compares whole rotations, so it does not matter whether the yaw would read as -110 or as
  // 250 degrees.
  EXPECT_LT(Quaternion::Angle(tw.Find("Cabinet/Door")->transform().LocalRotation(), Quaternion::Euler(0, -110, 0)), 1);
}

TEST(Box, OneIsCarriedAtATimeAndPutDownFromAnywhere) {
  Arena tw([](json& level) {
    Furnish(level);
    for (auto [id, x] : {std::pair{"crate", 1}, std::pair{"chestOfTea", -1}})
      level["objects"].push_back({{"id", id}, {"name", id}, {"position", {x, 0.3, 3}},
                                  {"components", {ComponentJson("BoxCollider", {{"size", {0.6, 0.6, 0.6}}}),
                                                  ComponentJson("Rigidbody"), ComponentJson("BoxScript")}}});
  });
  tw.Tick();
  auto* crate = tw.Find("crate")->GetComponent<BoxScript>();
  auto* tea = tw.Find("chestOfTea")->GetComponent<BoxScript>();
  crate->Interact();
  EXPECT_TRUE(crate->isHolding);
  EXPECT_TRUE(Hero().isHoldingBox);
  EXPECT_EQ(crate->transform().Parent(), &Game().look->transform()) << "it rides on the view";
  EXPECT_TRUE(crate->rigidbody->isKinematic);
  tea->Interact();
  EXPECT_FALSE(tea->isHolding) << "hands are full";

  // This is about 10 m from the crate's first place at (1, 3), so the later check for more than 5
  // m leaves room for how far from the player the box is held.
  Hero().transform().SetPosition({6, 0, -6});  // far from where it was picked up
  tw.Run(0.5f);
  crate->Interact();
  EXPECT_FALSE(crate->isHolding);
  EXPECT_FALSE(Hero().isHoldingBox);
  EXPECT_EQ(crate->transform().Parent(), nullptr);
  // Read before another frame runs, so this is the place of release, before the crate has begun to
  // fall.
  Vector3 carriedAt = crate->transform().Position();
  EXPECT_GT(Vector3::Distance(carriedAt, {1, 0.3f, 3}), 5) << "it came along";
  tw.Run(1);
  EXPECT_NEAR(crate->transform().Position().y, 0.3f, 0.02f) << "it drops from where it was carried onto the floor";
  // A 0.6 m crate rests with its centre at 0.3 however it got there; this second check shows that
  // it was let go above the floor and fell.
  EXPECT_LT(crate->transform().Position().y, carriedAt.y - 0.15f);
}

// The camera under the bed starts switched off and is given to the HideScript by id, which
// switches it on when the player hides.
json Bed() {
  return {{"id", "bed"}, {"name", "Bed"}, {"position", {0, 0, 3}},
          {"components", {Trigger(1.2f), ComponentJson("HideScript", {{"camera", "underBed"}})}},
          {"children", {{{"id", "underBed"}, {"name", "UnderBed"}, {"active", false}, {"components", {ComponentJson("Camera")}}}}}};
}

TEST(Hiding, TogglesAtMostEveryQuarterSecondAndSwapsTheViews) {
  Arena tw([](json& level) {
    Furnish(level);
    level["objects"].push_back(Bed());
  });
  tw.Run(0.5f);
  auto* bed = tw.Find("Bed")->GetComponent<HideScript>();
  bed->Hide();
  EXPECT_TRUE(Hero().isHiding);
  EXPECT_FALSE(Hero().gameObject().ActiveSelf()) << "out of the level where they stood";
  EXPECT_FALSE(Hero().MainCamera->ActiveSelf());
  EXPECT_TRUE(tw.Find("Bed/UnderBed")->ActiveSelf());
  EXPECT_EQ(Hero().hidingPlace.Get(), bed);
  // The tap at 0.2 s is ignored and the one at 0.3 s is taken. That is only 0.1 s after the
  // ignored tap, so an ignored tap does not restart the quarter-second wait.
  tw.Run(0.2f);
  bed->Hide();  // a double tap does not bounce the player out
  EXPECT_TRUE(Hero().isHiding);
  tw.Run(0.1f);
  bed->Hide();
  EXPECT_FALSE(Hero().isHiding);
  EXPECT_TRUE(Hero().gameObject().ActiveSelf());
  EXPECT_TRUE(Hero().MainCamera->ActiveSelf());
  EXPECT_FALSE(tw.Find("Bed/UnderBed")->ActiveSelf());
}

// From under the bed the desktop player is told the way out and looks around with the
// mouse, no further than the place's limits; the next time in, the view starts straight.
TEST(Hiding, FromInsideThePlayerIsToldTheWayOutAndLooksAroundWithinLimits) {
  Arena tw([](json& level) {
    Furnish(level);
    level["objects"].push_back(Bed());
  });
  tw.Run(0.5f);
  auto* bed = tw.Find("Bed")->GetComponent<HideScript>();
  Transform& view = tw.Find("Bed/UnderBed")->transform();
  // Feeds one mouse movement, runs the frame that uses it and returns the yaw in x and the pitch
  // in y, in degrees. DeltaAngle folds the angle into -180 to 180, so 350 reads as -10.
  auto look = [&](Vector2 delta) {
    tw.input().Push(Engine::InputEvent::MouseMotion(Input::MousePosition(), delta));
    tw.Tick();
    Vector3 e = view.LocalEulerAngles();
    return Vector2{Mathf::DeltaAngle(0, e.y), Mathf::DeltaAngle(0, e.x)};
  };
  bed->Hide();
  tw.Tick();
  EXPECT_EQ(GameTests::WarningShown(), "Press E to come out");
  Vector2 small = look({4, 0});
  EXPECT_GT(small.x, 0.1f);
  EXPECT_LT(small.x, 10);
  EXPECT_NEAR(look({5000, 0}).x, 60, 0.01f) << "as far as the place lets the player turn";
  EXPECT_NEAR(look({0, -5000}).y, 30, 0.01f) << "looking down, no further than its limit";
  tw.Run(0.3f);
  bed->Hide();
  tw.Tick();
  EXPECT_EQ(GameTests::WarningShown(), "");
  tw.Run(0.3f);
  bed->Hide();
  tw.Tick();
  // No mouse movement is sent after going back in, so a view still turned by 60 and 30 degrees
  // from the last stay would show here as a large angle.
  EXPECT_NEAR(Quaternion::Angle(view.LocalRotation(), Quaternion{}), 0, 0.01f);
}

TEST(Hiding, OnTouchTheHideOutButtonShowsOnlyWhileHiddenAndLeads) {
  Arena tw([](json& level) {
    Furnish(level, "Mobile");
    level["objects"].push_back(Bed());
    level["objects"].push_back({{"id", "hideOut"}, {"name", "Button_HideOut"}, {"active", false}});
    FieldsOf(level, "hud", "GameCanvas")["Button_HideOut"] = "hideOut";
  });
  tw.Run(0.5f);
  GameObject* button = Game().hud->Button_HideOut;
  ASSERT_TRUE(button);
  EXPECT_FALSE(button->ActiveSelf());
  tw.Find("Bed")->GetComponent<HideScript>()->Hide();
  tw.Step();
  EXPECT_TRUE(button->ActiveSelf());
  tw.Run(0.3f);
  // Leaves through the canvas's own handler instead of calling Hide on the bed, so the test covers
  // the way from the button to the place the player is hiding in.
  Game().hud->Click_Button_HideOut();
  EXPECT_FALSE(Hero().isHiding);
  tw.Step();
  EXPECT_FALSE(button->ActiveSelf());
}

// Continue in the pause menu brings back the HUD as hiding shows it: the way out, and no
// game controls under the hiding place's view.
TEST(Hiding, ContinueFromThePauseMenuKeepsTheHUDAsHidingShowsIt) {
  for (const char* scheme : {"PcAndConsole", "Mobile"}) {
    SCOPED_TRACE(scheme);
    const bool touch = std::string(scheme) == "Mobile";
    Arena tw([&](json& level) {
      Furnish(level, scheme);
      level["objects"].push_back(Bed());
      // The button exists under both schemes, so on the desktop the check below proves that it is
      // kept hidden and not merely absent.
      level["objects"].push_back({{"id", "hideOut"}, {"name", "Button_HideOut"}, {"active", false}});
      FieldsOf(level, "hud", "GameCanvas")["Button_HideOut"] = "hideOut";
    });
    tw.Run(0.5f);
    GameCanvas& hud = *Game().hud;
    tw.Find("Bed")->GetComponent<HideScript>()->Hide();
    tw.Step();
    hud.Click_Pause();
    tw.Step();
    hud.Click_Continue();
    tw.Step();
    EXPECT_TRUE(Hero().isHiding);
    EXPECT_FALSE(hud.Panel_GameUI->ActiveSelf());
    // On touch the way out is the button, so the line about E stays empty; under each scheme
    // exactly one of the two is shown.
    EXPECT_EQ(GameTests::WarningShown(), touch ? "" : "Press E to come out");
    EXPECT_EQ(hud.Button_HideOut->ActiveSelf(), touch);
    if (touch) {
      EXPECT_TRUE(hud.Controller_Touchpad->ActiveSelf()) << "the view still turns";
    }
  }
}

TEST(Note, IsHiddenWhileReadAndReadableAgain) {
  Arena tw([](json& level) {
    Furnish(level);
    // The meshRenderer field names the note's own id, so reading hides the note itself, while Glow
    // is a separate child whose pulse is stopped instead.
    level["objects"].push_back(
        {{"id", "letter"}, {"name", "Note"}, {"position", {0, 1, 2}},
         {"components", {Trigger(0.8f), ComponentJson("MeshFilter", {{"primitive", "Quad"}}), ComponentJson("MeshRenderer"),
                         ComponentJson("NoteScript", {{"noteText", "The cellar key is under the stair."}, {"meshRenderer", "letter"}})}},
         {"children", {Pulsing("Glow")}}});
  });
  tw.Tick();
  auto* note = tw.Find("Note")->GetComponent<NoteScript>();
  // The second pass starts from what Hide_Note left behind, so it fails if closing did not make
  // the note readable again.
  for (int reading = 0; reading < 2; ++reading) {
    note->Read();
    tw.Tick();
    EXPECT_FALSE(tw.Find("Note")->GetComponent<MeshRenderer>()->Enabled()) << "reading " << reading;
    EXPECT_FALSE(tw.Find("Note")->GetComponent<SphereCollider>()->Enabled());
    EXPECT_EQ(Game().hud->CurrentNote.Get(), note);
    EXPECT_EQ(tw.Find("Note/Glow")->GetComponent<BlinkEffect>()->speed, 0) << "its highlight stops once read";
    // Closing goes through the HUD, which holds the open note as CurrentNote. The note must then
    // show itself again, have its trigger back on and no longer count as being read.
    Game().hud->Hide_Note();
    tw.Tick();
    EXPECT_TRUE(tw.Find("Note")->GetComponent<MeshRenderer>()->Enabled());
    EXPECT_TRUE(tw.Find("Note")->GetComponent<SphereCollider>()->Enabled());
    EXPECT_FALSE(note->isReading);
  }
}

}  // namespace
