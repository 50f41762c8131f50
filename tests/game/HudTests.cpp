/*
 * Plays the full HUD with keys, controller buttons, fingers, the mouse and direct calls, and
 * checks that panels, pause flag, time scale, cursor and the player's controls agree. Hud and
 * TwoNotes return patches that edit the level's JSON, which SliceWorld takes when it is built. A
 * test then injects input, steps frames so that it is handled, and reads the panels and flags.
 * Taps and clicks aim at fixed screen points, so the tests that use them need the 2400 x 1080
 * screen. The time scale is global and outlives a world.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/GameContext.h"
#include "core/GameEvents.h"
#include "furniture/NoteScript.h"
#include "menu/YouWin.h"
#include "game/SliceWorld.h"
#include "platform/Camera.h"
#include "platform/Input.h"

using namespace Platform;
using namespace Gravemoor;
using GameTests::FieldsOf;
using GameTests::Shown;
using GameTests::SliceWorld;

namespace {

// The slice with the full HUD and a note lying in front of the player.
GameTests::Patch Hud(const std::string& scheme) {
  // Captures by value: the patch runs after Hud has returned, when a reference to the scheme,
  // often a temporary string, would dangle.
  return [=](nlohmann::json& level) {
    GameTests::UseFullHud(level, scheme);
    level["objects"].push_back(
        {{"id", "paper"}, {"name", "Note"}, {"position", {0, 1, 1.5}}, {"components", {
             {{"kind", "SphereCollider"}, {"fields", {{"isTrigger", true}, {"radius", 0.5}}}},
             {{"kind", "NoteScript"}, {"fields", {{"noteText", "They come at night."}}}}}}});
    // Each slot is both a child of the container and an id in the manager's Slots, so the two
    // lists are filled in one loop and stay in step, slot0 to slot7.
    nlohmann::json slots = nlohmann::json::array(), slotIds = nlohmann::json::array();
    for (int i = 0; i < 8; ++i) {
      slots.push_back({{"id", "slot" + std::to_string(i)}, {"name", "Slot" + std::to_string(i)}});
      slotIds.push_back("slot" + std::to_string(i));
    }
    level["objects"].push_back({{"id", "slotContainer"}, {"name", "SlotContainer"}, {"active", false},
                                {"children", slots}});
    level["objects"].push_back({{"name", "Inventory"}, {"components", {{{"kind", "InventoryManager"}, {"fields", {
        {"Slots", slotIds}, {"SlotContainer", "slotContainer"}}}}}}});
  };
}

// Screen points of the fixture's widgets on the 2400 x 1080 screen.
const Vector2 kPauseButton{2400 - 90, 1080 - 90};
// The y runs up from the bottom edge, so the pause button at 1080 - 90 = 990 is near the top and
// the note's close button at 100 near the bottom. These points have to move with the fixture's
// layout.
const Vector2 kContinueButton{1200, 640};
const Vector2 kSettingsButton{1200, 490};
const Vector2 kBackButton{1200, 240};
const Vector2 kCloseNoteButton{1200, 100};

// Fits worlds where Hud's paper is the one note. TwoNotes adds two more, and its tests find theirs
// by name instead. There has to be a note, since the result is dereferenced unchecked.
NoteScript& Note() { return *FindObjectOfType<NoteScript>(); }

// Returns the flag and, on the way, checks everything that should follow it, so one
// EXPECT_TRUE(Paused(tw)) covers the whole mode. Not for use while a note is open: that hides the
// game UI and stops the motor without a pause.
bool Paused(SliceWorld& tw) {
  GameCanvas& hud = tw.Hud();
  bool paused = hud.isPaused;
  // Every sign of the mode agrees with the flag.
  EXPECT_EQ(Shown(hud.Panel_Pause), paused);
  EXPECT_EQ(Shown(hud.Panel_GameUI), !paused);
  EXPECT_EQ(Time::TimeScale(), paused ? 0 : 1);
  EXPECT_EQ(tw.Motor().Enabled(), !paused);
  EXPECT_EQ(tw.Look().Enabled(), !paused);
  return paused;
}

TEST(Hud, EscapePausesAndContinuesOnTheDesktopAndFreesTheCursorMeanwhile) {
  SliceWorld tw(Hud("PcAndConsole"), 2400, 1080);
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::Locked);
  tw.Hold(KeyCode::Escape, 1);
  EXPECT_TRUE(Paused(tw));
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::Confined);
  EXPECT_TRUE(Cursor::Visible());
  // An exact comparison is right here: at time scale 0 each of the 30 frames adds nothing at all
  // to the clock.
  float clock = Time::Clock();
  tw.Step(30);
  EXPECT_EQ(Time::Clock(), clock) << "the game stands still";
  tw.Hold(KeyCode::Escape, 1);
  EXPECT_FALSE(Paused(tw));
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::Locked);
  EXPECT_FALSE(Cursor::Visible());
}

TEST(Hud, EscapeIsIgnoredWhileReadingAfterGameOverAndUnderTouchControls) {
  struct Case {
    const char* name;
    const char* scheme;
    std::function<void(SliceWorld&)> setUp;
  };
  // The set-ups run once the world stands, since they look up the live note and player. The touch
  // case needs none: the scheme itself is what turns Escape off.
  const Case cases[] = {
      {"reading a note", "PcAndConsole", [](SliceWorld&) { Note().Read(); }},
      {"after game over", "PcAndConsole", [](SliceWorld&) { Game().player->GetDamage(100); }},
      {"touch controls", "Mobile", [](SliceWorld&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SliceWorld tw(Hud(c.scheme), 2400, 1080);
    c.setUp(tw);
    tw.Step();
    tw.Hold(KeyCode::Escape, 1);
    EXPECT_FALSE(tw.Hud().isPaused);
    EXPECT_FALSE(Shown(tw.Hud().Panel_Pause));
  }
}

TEST(Hud, ThePauseMenuHidesThePromptAndContinueBringsItBack) {
  SliceWorld tw(Hud("PcAndConsole"), 2400, 1080);
  GameCanvas& hud = tw.Hud();
  Platform::Publish(PromptChanged{"Press E to Open"});
  tw.Step();
  ASSERT_TRUE(Shown(hud.Panel_WarningPanel));
  // The prompt was published once and is not sent again, so the HUD has to keep it through the
  // pause. No frame is stepped here: the panels switch within the calls.
  hud.Click_Pause();
  EXPECT_FALSE(Shown(hud.Panel_WarningPanel));
  hud.Click_Continue();
  EXPECT_TRUE(Shown(hud.Panel_WarningPanel));
}

// The prompt names the button of the device the player used last, and changes with it.
TEST(Hud, PromptsNameTheKeysOrTheControllersButtonsWhicheverWasUsedLast) {
  SliceWorld tw(Hud("PcAndConsole"), 2400, 1080);
  GameCanvas& hud = tw.Hud();
  auto shown = [&] { return hud.Panel_WarningPanel->GetComponentInChildren<Text>(true)->text; };
  Platform::Publish(PromptChanged{"Press {Interact} to Open"});
  tw.Step();
  EXPECT_EQ(shown(), "Press E to Open") << "the keyboard's until a controller is touched";
  tw.input().Push(Engine::InputEvent::Stick(Engine::StickAxis::LeftX, 0.1f));
  tw.Step();
  EXPECT_EQ(shown(), "Press E to Open") << "a stick resting near its centre is not a player's hand";
  // Controller and keyboard or mouse take turns, so every event has to change the text; two of one
  // device in a row would let the second pass without doing anything. The prompt is not published
  // again, so the HUD itself rewrites the one on show.
  const std::pair<Engine::InputEvent, const char*> switches[] = {
      {Engine::InputEvent::Stick(Engine::StickAxis::RightX, 0.8f), "Press X to Open"},
      {Engine::InputEvent::MouseMotion({10, 10}, {4, 0}), "Press E to Open"},
      {Engine::InputEvent::Pad(Engine::PadButton::South, true), "Press X to Open"},
      {Engine::InputEvent::Key(KeyCode::W, true), "Press E to Open"},
  };
  for (auto& [event, text] : switches) {
    tw.input().Push(event);
    tw.Step();
    EXPECT_EQ(shown(), text);
  }
  // The last event was the W key, so {Flashlight} becomes the keyboard's F.
  Platform::Publish(PromptChanged{"Press {Flashlight} for {Nothing} {Interact"});
  tw.Step();
  EXPECT_EQ(shown(), "Press F for {Nothing} {Interact") << "an unbound name and an open brace stay as written";
}

TEST(Hud, TabStillTogglesTheInventoryWhileReadingAndThePauseWaitsUntilItIsClosed) {
  SliceWorld tw(Hud("PcAndConsole"), 2400, 1080);
  GameCanvas& hud = tw.Hud();
  Note().Read();
  tw.Hold(KeyCode::Tab, 1);
  EXPECT_TRUE(Shown(hud.Panel_Inventory)) << "Tab reaches the inventory while reading";
  tw.Hold(KeyCode::Escape, 1);
  EXPECT_FALSE(hud.isPaused) << "Escape is the note's";
  // With the note gone, the open inventory is the one thing left to hold the pause back, so the
  // next Escape tests that rule alone.
  hud.Hide_Note();
  tw.Hold(KeyCode::Escape, 1);
  EXPECT_FALSE(hud.isPaused) << "no pause while the inventory is open";
  EXPECT_FALSE(Shown(hud.Panel_Pause));
  tw.Hold(KeyCode::Tab, 1);
  EXPECT_FALSE(Shown(hud.Panel_Inventory));
  tw.Hold(KeyCode::Escape, 1);
  EXPECT_TRUE(hud.isPaused);
}

// A game controller plays the desktop scheme through the project file's bindings: each of
// its buttons does what its action's key does.
TEST(Hud, AControllersButtonsDoWhatTheirActionsKeysDo) {
  using Engine::PadButton;
  SliceWorld tw(Hud("PcAndConsole"), 2400, 1080);
  GameCanvas& hud = tw.Hud();
  // Down and up each get a frame of their own, so pressing the same button again counts as a new
  // press.
  auto press = [&](PadButton button) {
    tw.input().Push(Engine::InputEvent::Pad(button, true));
    tw.Step();
    tw.input().Push(Engine::InputEvent::Pad(button, false));
    tw.Step();
  };
  tw.Step(30);  // settle on the floor
  press(PadButton::South);
  EXPECT_GT(tw.Motor()._verticalVelocity, 5) << "south jumps, as Space does";
  // Gives the jump time to play out before the crouch is tried.
  tw.Step(60);
  press(PadButton::East);
  EXPECT_TRUE(tw.Motor().isCrouching) << "east crouches, as Control does";
  press(PadButton::East);
  EXPECT_FALSE(tw.Motor().isCrouching);
  press(PadButton::Start);
  EXPECT_TRUE(Paused(tw)) << "start pauses, as Escape does";
  press(PadButton::Start);
  EXPECT_FALSE(Paused(tw));
  for (PadButton inventory : {PadButton::North, PadButton::Back}) {
    press(inventory);
    EXPECT_TRUE(Shown(hud.Panel_Inventory)) << Engine::PadButtonName(inventory) << " opens the inventory, as Tab does";
    press(inventory);
    EXPECT_FALSE(Shown(hud.Panel_Inventory));
  }
}

// Two notes within reach in front of the player: the left one solid (a box collider), the
// right one only its trigger sphere.
GameTests::Patch TwoNotes() {
  // Hud's patch comes first, because the line after it edits the hud object's fields.
  return [](nlohmann::json& level) {
    Hud("Mobile")(level);
    FieldsOf(level, "hud", "GameCanvas")["layerMaskForInteract"] = {"Default"};
    // The trigger spheres reach from -0.85 to -0.35 and from 0.35 to 0.85, which leaves 0.7 m
    // between them: a finger aimed at one centre cannot touch the other note.
    for (auto [id, x, solid] : {std::tuple{"left", -0.6, true}, {"right", 0.6, false}}) {
      nlohmann::json components = {
          {{"kind", "SphereCollider"}, {"fields", {{"isTrigger", true}, {"radius", 0.25}}}},
          {{"kind", "NoteScript"}, {"fields", {{"noteText", id}}}},
          {{"kind", "ItemScript"}, {"fields", {{"itemType", "Note"}, {"interactionType", "Read"}}}}};
      if (solid) components.push_back({{"kind", "BoxCollider"}, {"fields", {{"size", {0.3, 0.3, 0.05}}}}});
      level["objects"].push_back({{"id", id}, {"name", id}, {"position", {x, 1.6, 1.5}}, {"components", components}});
    }
  };
}

// Each tap goes down at one place, stays a frame, then moves and lifts at another within the same
// frame. The note left open tells which item the HUD took both ends to belong to.
TEST(Hud, ATapReadsTheItemThatBothThePressAndTheReleaseHit) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> taps;  // (press on, release on); "" is the empty room
    bool holdingBox;
    const char* read;  // the note that opened, "" for none
  };
  // The third case guards against a remembered press: the first finger goes down on the left note
  // and lifts over nothing, the second goes down on nothing and lifts over that note. Had the HUD
  // kept the first press, the two would match and the note would open.
  const Case cases[] = {
      {"press and release on the same item", {{"right", "right"}}, false, "right"},
      {"press on one item and release on another", {{"left", "right"}}, false, ""},
      {"a drag from nothing onto an item, after a press on it, is no tap", {{"left", ""}, {"", "left"}}, false, ""},
      {"carrying a box, an item without a box collider is not used", {{"right", "right"}}, true, ""},
      {"carrying a box, a solid item still is", {{"left", "left"}}, true, "left"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SliceWorld tw(TwoNotes(), 2400, 1080);
    tw.RunFor(0.6f);  // past the half second between interactions
    Game().player->isHoldingBox = c.holdingBox;
    auto at = [&](const std::string& id) {
      if (id.empty()) return Vector2{1200, 1000};  // the ceiling, out of reach
      // Projected at the moment of the tap, so the point fits wherever the camera is looking.
      Vector3 p = Camera::Main()->WorldToScreenPoint(tw.Find(id)->transform().Position());
      return Vector2{p.x, p.y};
    };
    for (auto [press, release] : c.taps) {
      tw.FingerDown(0, at(press));
      tw.Step();
      tw.FingerMove(0, at(release));
      tw.FingerUp(0, at(release));
      tw.Step(2);
    }
    // Stays empty when neither note is open, and the panel has to agree with that.
    std::string read;
    for (const char* id : {"left", "right"})
      if (tw.Find(id)->GetComponent<NoteScript>()->isReading) read = id;
    EXPECT_EQ(read, c.read);
    EXPECT_EQ(Shown(tw.Hud().Panel_Note), !read.empty());
  }
}

// A note lies in the view right behind the jump button: the tap on the button jumps, and
// only with the button gone does the same tap read the note.
TEST(Hud, ATapThatAButtonTakesNeverReachesTheItemBehindIt) {
  for (bool buttonShown : {true, false}) {
    SCOPED_TRACE(buttonShown ? "on the button" : "the button hidden");
    SliceWorld tw(TwoNotes(), 2400, 1080);
    tw.RunFor(0.6f);  // past the half second between interactions
    const Vector2 jump{2400 - 120, 320};
    tw.Hud().Button_Jump->SetActive(buttonShown);
    // Puts the note on the camera's ray through the button's centre, 1.5 m along it, so one screen
    // point covers both. Anywhere else the tap would miss the note with the button hidden too, and
    // the test would prove nothing.
    tw.Find("right")->transform().SetPosition(Camera::Main()->ScreenPointToRay(jump).GetPoint(1.5f));
    tw.Step(2);
    tw.Tap(jump);
    tw.Step(2);
    EXPECT_EQ(tw.Find("right")->GetComponent<NoteScript>()->isReading, !buttonShown);
  }
}

// The pause menu's buttons, pressed as a player would: a finger under touch controls, the
// mouse on the desktop (after Escape has freed the cursor).
TEST(Hud, ThePauseMenuAndItsSettingsSwitchWorkByTapAndByClick) {
  for (const char* scheme : {"Mobile", "PcAndConsole"}) {
    SCOPED_TRACE(scheme);
    bool touch = std::string(scheme) == "Mobile";
    SliceWorld tw(Hud(scheme), 2400, 1080);
    auto press = [&](Vector2 at) { touch ? tw.Tap(at) : tw.Click(at); };
    if (touch) press(kPauseButton);
    else tw.Hold(KeyCode::Escape, 1);
    ASSERT_TRUE(Paused(tw));
    // The settings take the pause panel's place, so the two panels are checked one by one here;
    // Paused would tie Panel_Pause to the flag.
    press(kSettingsButton);
    EXPECT_TRUE(Shown(tw.Hud().Panel_Settings));
    EXPECT_FALSE(Shown(tw.Hud().Panel_Pause));
    press(kBackButton);
    EXPECT_FALSE(Shown(tw.Hud().Panel_Settings));
    EXPECT_TRUE(Shown(tw.Hud().Panel_Pause));
    press(kContinueButton);
    EXPECT_FALSE(Paused(tw));
  }
}

TEST(Hud, TheNoteReaderStopsThePlayerAndItsCaptionNamesTheKeyOnlyOnTheDesktop) {
  for (auto [scheme, caption] : {std::pair{"PcAndConsole", "CLOSE (E)"}, {"Mobile", "CLOSE"}}) {
    SCOPED_TRACE(scheme);
    SliceWorld tw(Hud(scheme), 2400, 1080);
    GameCanvas& hud = tw.Hud();
    Note().Read();
    tw.Step();
    EXPECT_TRUE(Shown(hud.Panel_Note));
    EXPECT_FALSE(Shown(hud.Panel_GameUI));
    EXPECT_EQ(hud.Panel_Note_Text->GetComponent<Platform::Text>()->text, "They come at night.");
    EXPECT_EQ(hud.Button_Close_Note_Text->text, caption);
    EXPECT_FALSE(tw.Motor().Enabled());
    EXPECT_TRUE(tw.Look().Enabled()) << "the reader may look around";
    // Off while the note is read and on again once it is closed, or a later tap could not find the
    // note.
    EXPECT_FALSE(Note().GetComponent<Collider>()->Enabled());
    // Touch closes by the button on the screen; on the desktop the HUD's own call stands in for
    // the key.
    if (std::string(scheme) == "Mobile") tw.Tap(kCloseNoteButton);
    else hud.Hide_Note();
    tw.Step();
    EXPECT_FALSE(Shown(hud.Panel_Note));
    EXPECT_TRUE(Shown(hud.Panel_GameUI));
    EXPECT_TRUE(tw.Motor().Enabled());
    EXPECT_FALSE(Note().isReading);
    EXPECT_TRUE(Note().GetComponent<Collider>()->Enabled());
  }
}

// Counted from the first hint: it is not yet up at 0.2 s and is up at 0.3 s. The second is asked
// for at 1.0 s and up at 1.3 s. The first one's end falls due by 3.3 s and must not clear the
// second, which still shows at 4.2 s and is gone at 4.3 s.
TEST(Hud, TheFirstOfTwoHintsLeavesTheSecondItsFullTime) {
  SliceWorld tw(Hud("Mobile"));
  GameCanvas& hud = tw.Hud();
  // Also read once the panel has hidden, where the last check wants the text emptied and not just
  // out of sight.
  auto message = [&] { return hud.Panel_WarningPanel->GetComponentInChildren<Platform::Text>(true)->text; };
  hud.ShowHint("Press F");
  tw.RunFor(0.2f);
  EXPECT_FALSE(Shown(hud.Panel_WarningPanel));
  tw.RunFor(0.1f);
  EXPECT_EQ(message(), "Press F");
  tw.RunFor(0.7f);
  hud.ShowHint("Run");
  tw.RunFor(0.3f);
  EXPECT_EQ(message(), "Run");
  tw.RunFor(2.0f);  // 3.3 s after the first hint began: its end leaves the second alone
  EXPECT_EQ(message(), "Run");
  tw.RunFor(0.9f);  // 3.2 s after the second began
  EXPECT_TRUE(Shown(hud.Panel_WarningPanel));
  tw.RunFor(0.1f);
  EXPECT_FALSE(Shown(hud.Panel_WarningPanel));
  EXPECT_EQ(message(), "");
}

// The game ends, with a note open or not: by a demon's last blow or by reaching the goal.
// The note is put back, and nothing of the game's HUD (the crosshair, the prompt) stays over
// the closing screen.
TEST(Hud, AnEndOfTheGameClosesTheOpenNoteAndHidesTheGameHud) {
  struct Case {
    const char* what;
    std::function<void()> end;
  } cases[] = {{"death", [] { Game().player->GetDamage(1000); }},
               {"the goal", [] { FindObjectOfType<YouWin>()->ShowWinScreen(); }}};
  for (const Case& c : cases)
    for (bool reading : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (reading ? ", reading" : ""));
      // A patch around a patch: Hud builds the usual level, then the win panel and the goal are
      // added. The goal's fields name the panel and the player by their ids.
      SliceWorld tw([](nlohmann::json& level) {
        Hud("PcAndConsole")(level);
        level["objects"].push_back({{"id", "winPanel"}, {"name", "Win"}, {"active", false}});
        level["objects"].push_back({{"name", "Goal"}, {"components", {
            {{"kind", "YouWin"}, {"fields", {{"winUI", "winPanel"}, {"player", "player"}}}}}}});
      }, 2400, 1080);
      GameCanvas& hud = tw.Hud();
      // Without a note a prompt is put up instead, so the end of the game has something to clear
      // in this round too.
      if (reading) Note().Read();
      else hud.Show_Warning("Press E to Read");
      tw.Step();
      c.end();
      tw.RunFor(3.5f);  // past the death's last look before its screen
      EXPECT_FALSE(Shown(hud.Panel_Note));
      EXPECT_FALSE(Note().isReading);
      // Asked through the hierarchy, so a crosshair that is itself still on counts as hidden under
      // a hidden parent.
      EXPECT_FALSE(hud.Crosshair->ActiveInHierarchy());
      EXPECT_FALSE(Shown(hud.Panel_WarningPanel));
      // An ending may leave the clock stopped, and the next world would start with it so.
      Time::SetTimeScale(1);
    }
}

}  // namespace
