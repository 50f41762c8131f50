/*
 * Drives the player's health, capture and hand changes through a small test level, and checks what
 * the player object, the HUD, the input device and the clock show afterwards. A level patch adds
 * the full HUD, the hand objects and the weapons, and each world built from it starts afresh, so
 * no case inherits health or timers from the one before. The tests call the player's own methods,
 * then advance frames to just before and just after a delay is due. Some effects are checked at
 * once and others only after a step, since the HUD catches up at the end of the frame.
 */
#include <gtest/gtest.h>

#include "core/GameContext.h"
#include "engine/scene/LogSink.h"
#include "game/SliceWorld.h"
#include "platform/Input.h"
#include "weapons/BaseballScript.h"
#include "weapons/PistolScript.h"

using namespace Platform;
using namespace Gravemoor;
using GameTests::FieldsOf;
using GameTests::Shown;
using GameTests::SliceWorld;

namespace {

// The slice with the full HUD, the weapons and the objects held in the hands.
GameTests::Patch Player(const std::string& scheme, nlohmann::json manager = nlohmann::json::object()) {
  // Captures by copy, because the patch is returned and runs after the scheme and manager
  // arguments have gone.
  return [=](nlohmann::json& level) {
    GameTests::UseFullHud(level, scheme);
    // Merges over the manager's existing fields: keys given by the test replace those already
    // there and the rest stay, so the default empty object changes nothing.
    FieldsOf(level, "manager", "GravemoorGameManager").update(manager);
    auto& hero = FieldsOf(level, "player", "HeroPlayerScript");
    // These fields refer to objects by id, so the strings must match the ids of the children added
    // under "hands" below. Those children start inactive, which lets a test see one of them being
    // switched on.
    hero["Hand_Key"] = "handKey", hero["Hand_Pistol"] = "handPistol";
    hero["Hand_Baseball"] = "handBat", hero["Hand_FlashLight"] = "handLight";
    for (auto& o : level["objects"]) {
      if (o["id"] != "hands") continue;
      for (const char* id : {"handKey", "handPistol", "handBat", "handLight"})
        o["children"].push_back({{"id", id}, {"name", id}, {"active", false}});
    }
    // Both weapons sit on one object and start as grabbed, so a test can take either out without
    // picking it up first.
    level["objects"].push_back({{"id", "weapons"}, {"name", "Weapons"}, {"components", {
        {{"kind", "PistolScript"}, {"fields", {{"isGrabbed", true}}}},
        {{"kind", "BaseballScript"}, {"fields", {{"isGrabbed", true}}}}}}});
  };
}

// Looks the player up on every call, so it follows the world currently loaded. Don't keep the
// reference across cases, as each case builds a new world.
HeroPlayerScript& Hero() { return *Game().player; }
std::string HealthText(SliceWorld& tw) { return tw.Hud().Text_Health->text; }

struct DamageCase {
  const char* name;
  const char* gameType;
  int health, damage;
  int healthAfter;
  float shake;           // the view's shake right after the hit
  float gameOverAfter;   // seconds until the game-over screen; 0 while alive
};

TEST(PlayerState, DamageShakesTheViewAndDeathEndsInTheFrozenGameOverScreen) {
  const DamageCase cases[] = {
      {"a hit that leaves 1 keeps the player in control", "DieWhenYourHealthIsRunOut", 51, 50, 1, 0.5f, 0},
      {"health never goes below 0; the health game type waits 1 s", "DieWhenYourHealthIsRunOut", 30, 50, 0, 1, 1},
      {"a fatal catch waits 3 s", "DieWhenYouAreCaught", 100, 100, 0, 1, 3},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The game-over hook is observable: it writes a warning on the HUD.
    SliceWorld tw(Player("PcAndConsole", {{"gameType", c.gameType},
                                          {"gameOverEventToInvoke", {{{"target", "hud"}, {"kind", "GameCanvas"},
                                                                      {"method", "Show_Warning"},
                                                                      {"argument", "hook ran"}}}}}));
    // Health is set directly to reach the case's starting point. The checks up to the next step
    // run with no frame in between, so they pin down what the blow does immediately: 51 - 50
    // leaves 1, while 30 - 50 stops at 0.
    Hero().Health = c.health;
    Hero().GetDamage(c.damage);
    EXPECT_EQ(Hero().Health, c.healthAfter);
    EXPECT_FLOAT_EQ(tw.Look().fCamShakeImpulse, c.shake);
    // The delay doubles as the death flag: 0 means the player survives, 1 or 3 means a fatal blow.
    bool dead = c.gameOverAfter > 0;
    auto rumble = tw.input().TakeRumble();
    ASSERT_TRUE(rumble) << "a controller in the hands shakes";
    EXPECT_FLOAT_EQ(rumble->strength, dead ? 1 : 0.6f);
    EXPECT_EQ(tw.Motor().Enabled(), !dead);
    EXPECT_EQ(tw.Capsule().Enabled(), !dead);
    EXPECT_EQ(Shown(Hero().FPSHands), !dead);
    tw.Step();  // the HUD hears of the blow at the end of the frame
    EXPECT_EQ(HealthText(tw), std::to_string(c.healthAfter));
    EXPECT_TRUE(Shown(tw.Hud().Image_Sprite_Blood->gameObject()));
    EXPECT_EQ(tw.Hud().isGameOver, dead);
    EXPECT_EQ(Shown(tw.Hud().Panel_WarningPanel), dead) << "the game-over hook";
    if (!dead) continue;
    EXPECT_FALSE(tw.Look().Enabled());
    // For the 1 s case this runs 0.95 s, when the screen must still be hidden, and the next 0.1 s
    // carries it past the deadline.
    tw.RunFor(c.gameOverAfter - 0.05f);
    EXPECT_FALSE(Shown(tw.Hud().Panel_GameOver));
    EXPECT_EQ(Time::TimeScale(), 1);
    tw.RunFor(0.1f);
    EXPECT_TRUE(Shown(tw.Hud().Panel_GameOver));
    EXPECT_FALSE(Shown(tw.Hud().Panel_GameUI));
    EXPECT_EQ(Cursor::LockState(), CursorLockMode::Confined);
    EXPECT_TRUE(Cursor::Visible());
    // The freeze is checked two seconds after the screen appears, not at the moment it opens.
    tw.RunFor(2);
    EXPECT_EQ(Time::TimeScale(), 0) << "time stays frozen until a level is loaded";
  }
}

// The hook fires while the first blow is still being dealt; its own blow is skipped.
TEST(PlayerState, AGameOverHookThatKillsAgainRunsOnceWithOneWarning) {
  // The hook deals 100 damage to the player it is fired for, so death calls back into the method
  // that is still handling the first blow.
  SliceWorld tw(Player("PcAndConsole", {{"gameType", "DieWhenYourHealthIsRunOut"},
                                        {"gameOverEventToInvoke", {{{"target", "player"},
                                                                    {"kind", "HeroPlayerScript"},
                                                                    {"method", "GetDamage"},
                                                                    {"argument", 100}}}}}));
  size_t cursor = 0;
  // The result is dropped on purpose: this call moves the cursor past earlier log lines, so the
  // later read counts only what this test caused.
  Engine::LogSink::Since(cursor);
  Hero().GetDamage(100);
  tw.Step();
  EXPECT_EQ(Hero().Health, 0);
  int warnings = 0;
  // Each matching line adds 1 and others add 0, so the total shows both a missing warning and a
  // repeated one.
  for (auto& line : Engine::LogSink::Since(cursor))
    warnings += line.message.find("fired itself again") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

// The hits land at 0 s and 0.5 s. The overlay is still up at 0.95 s and gone by 1.05 s; a timer
// restarted by the second hit would have kept it until 1.5 s.
TEST(PlayerState, TheBloodOverlayHidesOneSecondAfterTheFirstOfTwoHits) {
  SliceWorld tw(Player("PcAndConsole"));
  GameObject& blood = tw.Hud().Image_Sprite_Blood->gameObject();
  Hero().GetDamage(10);
  tw.RunFor(0.5f);
  Hero().GetDamage(10);
  tw.RunFor(0.45f);
  EXPECT_TRUE(blood.ActiveSelf());
  tw.RunFor(0.1f);
  EXPECT_FALSE(blood.ActiveSelf()) << "the second hit does not postpone the first hit's hiding";
  EXPECT_EQ(HealthText(tw), "80");
}

// 40 becomes 90, while 80 would reach 130 and is capped at 100. At full health nothing is gained,
// yet the flash still shows.
TEST(PlayerState, HealingAddsFiftyUpToAHundredWithAOneSecondFlash) {
  for (auto [before, after] : {std::pair{80, 100}, {40, 90}, {100, 100}}) {
    SCOPED_TRACE(before);
    SliceWorld tw(Player("Mobile"));
    Hero().Health = before;
    Hero().Get_Health();
    EXPECT_EQ(Hero().Health, after);
    tw.Step();
    EXPECT_EQ(HealthText(tw), std::to_string(after));
    GameObject& flash = tw.Hud().image_Healing->gameObject();
    tw.RunFor(0.95f);
    EXPECT_TRUE(flash.ActiveSelf());
    tw.RunFor(0.1f);
    EXPECT_FALSE(flash.ActiveSelf());
  }
}

struct EscapeCase {
  const char* name;
  const char* scheme;
  // The press cycle is this plus 2 frames: 0 gives a press every 2 frames, 38 one every 40.
  int framesBetweenPresses;  // a press is one frame down, one frame up
  bool freed;
};

// Presses come from the real mouse (desktop) or the real touch screen (touch), as a demon's
// catch would be answered.
TEST(PlayerState, OnlyFastPressesFillTheEscapeBarBeforeTheCountdownKills) {
  const EscapeCase cases[] = {
      {"clicks every other frame", "PcAndConsole", 0, true},
      {"taps every other frame", "Mobile", 0, true},
      {"one tap every 40 frames (1.5 per second)", "Mobile", 38, false},
  };
  for (const EscapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The wide screen leaves the touch point at 1800, 700 inside its bounds.
    SliceWorld tw(Player(c.scheme), 2400, 1080);
    Hero().DeactivatePlayer();
    Hero().GetCaught();
    tw.Step();
    EXPECT_TRUE(Shown(tw.Hud().Panel_ClickToEscape));
    EXPECT_TRUE(Shown(tw.Hud().Image_CaughtBlood));
    bool mobile = std::string(c.scheme) == "Mobile";
    // -1 means not dead yet, so only the first frame with zero health is recorded.
    float caughtAt = Time::Clock(), diedAt = -1;
    int presses = 0;
    // Stops as soon as the player is no longer caught. The 300 frames are a cap, about 5 s at 60
    // frames a second, which outlasts the 3 s countdown.
    for (int frame = 0; Hero().isCaughtByEnemy && frame < 300; ++frame) {
      // A spot with no widget: the view of the room.
      if (frame % (c.framesBetweenPresses + 2) == 0) {
        if (mobile) tw.FingerDown(0, {1800, 700});
        else tw.input().Push(Engine::InputEvent::MouseButton(0, true));
        ++presses;
      } else if (frame % (c.framesBetweenPresses + 2) == 1) {
        if (mobile) tw.FingerUp(0, {1800, 700});
        else tw.input().Push(Engine::InputEvent::MouseButton(0, false));
      }
      // Input is pushed before the step, so each press and each release falls in a frame of its
      // own.
      tw.Step();
      if (Hero().Health == 0 && diedAt < 0) diedAt = Time::Clock();
    }
    if (c.freed) {
      EXPECT_LE(presses, 11) << "ten presses at once fill the bar; two frames apart it takes one more";
      EXPECT_FALSE(Shown(tw.Hud().Panel_ClickToEscape));
      EXPECT_FALSE(Shown(tw.Hud().Image_CaughtBlood));
      EXPECT_FLOAT_EQ(tw.Hud().Image_ClickToEscape->FillAmount(), 0);
      EXPECT_TRUE(tw.Motor().Enabled());
      EXPECT_TRUE(tw.Capsule().Enabled());
      // Four seconds outlast the 3 s countdown, so a countdown that still killed after the escape
      // would show here.
      tw.RunFor(4);
      EXPECT_EQ(Hero().Health, 100) << "the countdown's end finds the player free";
      EXPECT_FALSE(tw.Hud().isGameOver);
    } else {
      EXPECT_EQ(Hero().Health, 0);
      EXPECT_TRUE(tw.Hud().isGameOver);
      EXPECT_NEAR(diedAt - caughtAt, 3, 0.05f) << "death comes when the 3 s countdown ends";
    }
  }
}

TEST(PlayerState, TakingOutAKeyOrAWeaponSwitchesTheHandsAfterThreeTenthsAndTheLastTakeWins) {
  SliceWorld tw(Player("Mobile"));
  GameCanvas& hud = tw.Hud();
  Hero().Take_Key_OnHand(7);
  EXPECT_EQ(Hero().currentKeyIdinHands, 7) << "at once";
  tw.RunFor(0.25f);
  EXPECT_FALSE(Shown(Hero().Hand_Key));
  tw.RunFor(0.1f);
  EXPECT_TRUE(Shown(Hero().Hand_Key));
  EXPECT_FALSE(Game().pistol->Enabled());
  EXPECT_FALSE(Game().bat->Enabled());
  EXPECT_FALSE(Shown(hud.Button_Hit));

  // The pistol is taken at 0 s and the bat at 0.1 s, so their switches fall due at 0.3 s and 0.4
  // s. The checks at 0.35 s find the pistol out, and those at 0.45 s find the bat in its place.
  Hero().Take_Pistol_OnHand();
  tw.RunFor(0.1f);
  Hero().Take_BaseballBat_OnHand();
  tw.RunFor(0.25f);
  EXPECT_TRUE(Shown(Hero().Hand_Pistol)) << "the first take has run";
  EXPECT_TRUE(Shown(hud.Panel_Ammo));
  EXPECT_EQ(hud.Button_FireOrHit->sprite, hud.Pistol_Fire);
  tw.RunFor(0.1f);
  EXPECT_TRUE(Shown(Hero().Hand_Baseball));
  EXPECT_FALSE(Shown(Hero().Hand_Pistol));
  EXPECT_FALSE(Shown(Hero().Hand_Key));
  EXPECT_TRUE(Game().bat->Enabled());
  EXPECT_FALSE(Game().pistol->Enabled());
  EXPECT_FALSE(Shown(hud.Panel_Ammo));
  EXPECT_TRUE(Shown(hud.Button_Hit)) << "the touch scheme's hit button";
  EXPECT_EQ(hud.Button_FireOrHit->sprite, hud.BaseballStick_Hit);
  EXPECT_EQ(Hero().currentKeyIdinHands, 7) << "weapons leave the key id alone";
}

}  // namespace
