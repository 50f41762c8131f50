// The flashlight with its ultraviolet burst, the pistol with its ammunition and the bat, in
// the items slice (fixtures/items.json) with a flashlight, two ammunition boxes, a second
// pistol and held demons. The player's eyes are lowered to a crawling demon's height, so
// the crosshair ray meets the demons in front of them. Frames last 1/64 s.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameContext.h"
#include "demons/DemonScript.h"
#include "game/Arena.h"
#include "game/ItemsWorld.h"
#include "game/ScreenClicks.h"
#include "platform/Animation.h"
#include "platform/Input.h"
#include "platform/UI.h"
#include "weapons/BaseballScript.h"
#include "weapons/FlashLightScript.h"
#include "weapons/PistolAmmoScript.h"
#include "weapons/PistolScript.h"

using namespace Platform;
using namespace Gravemoor;
using GameTests::DemonAt;
using GameTests::FieldsOf;
using GameTests::ItemsWorld;
using nlohmann::json;

namespace {

// A power of two, so frame times add up without rounding and the tests can count frames: 0.5 s is
// 32 of them, 0.75 s is 48 and 1.5 s is 96.
constexpr float Frame = 1.0f / 64;

// An item as the level file writes it: a trigger sphere and an ItemScript, followed by the
// components in `extra`, which has to be a JSON array.
json Item(const std::string& id, const std::string& name, const char* kind, std::vector<float> at, json extra = json::array()) {
  json components = {{{"kind", "SphereCollider"}, {"fields", {{"isTrigger", true}, {"radius", 0.8}}}},
                     {{"kind", "ItemScript"}, {"fields", {{"itemType", kind}, {"interactionType", "Grab"}, {"Name", name}}}}};
  for (auto& c : extra) components.push_back(c);
  return {{"id", id}, {"name", name}, {"position", at}, {"components", components}};
}

// A demon that stands still and never strikes back.
json HeldDemon(const std::string& name, Vector3 at) {
  return DemonAt(name, at, {{"NavMeshAgent", {{"speed", 0}}}, {"DemonScript", {{"AttackRange", 0}, {"ChaseRange", 0}}}});
}

// Searches only the direct children of a top-level object and throws if there is no match. The
// result refers into the level itself, so edits through it take effect, but it is good only until
// that array of children grows.
json& Child(json& level, const std::string& parent, const std::string& id) {
  for (auto& o : level["objects"])
    if (o["id"] == parent)
      for (auto& c : o["children"])
        if (c["id"] == id) return c;
  throw std::runtime_error("no " + id + " under " + parent);
}

// Both anchors share one point, so the widget keeps its 120 x 120 size and its place is a fraction
// of its parent's area.
json Corner(float x, float y) {
  return {{"kind", "RectTransform"}, {"fields", {{"anchorMin", {x, y}}, {"anchorMax", {x, y}}, {"sizeDelta", {120, 120}}}}};
}

// Edits the fixture's JSON before the world loads it. Objects refer to one another by id, so the
// ids given here have to match the fields that name them.
void AddWeapons(json& level, const std::string& scheme) {
  FieldsOf(level, "manager", "GravemoorGameManager")["controllerType"] = scheme;
  Child(level, "player", "eyes")["position"] = {0, 0.45, 0};
  for (auto& o : level["objects"])  // out of the line of fire: shots stop at trigger volumes too
    if (o["id"] == "save1") o["position"] = {20, 1, 6};
  // The touch buttons in corners of their own, wired as the game's HUD wires them.
  json& flashlight = Child(level, "hud", "flashlight");
  // Hidden until the pickup shows it. The button carries two wirings: a click goes to
  // FlashLight_Click, while the press and release go to the burst's Down and Up, so holding it can
  // last as long as the finger does.
  flashlight["active"] = false;
  flashlight["components"] = {Corner(0.9f, 0.2f), {{"kind", "Image"}},
      {{"kind", "Button"}, {"fields", {{"onClick", {{{"target", "hud"}, {"kind", "GameCanvas"}, {"method", "FlashLight_Click"}}}}}}},
      {{"kind", "EventTrigger"}, {"fields", {
          {"onPointerDown", {{{"target", "hud"}, {"kind", "GameCanvas"}, {"method", "FlashLight_BlueEffect_Down"}}}},
          {"onPointerUp", {{{"target", "hud"}, {"kind", "GameCanvas"}, {"method", "FlashLight_BlueEffect_Up"}}}}}}}};
  json& hit = Child(level, "hud", "hit");
  hit["active"] = false;
  hit["components"] = {Corner(0.9f, 0.5f), {{"kind", "Image"}},
      {{"kind", "Button"}, {"fields", {{"onClick", {{{"target", "hud"}, {"kind", "GameCanvas"}, {"method", "Click_Hit"}}}}}}}};
  // Adding children can move the others in memory, so `flashlight` and `hit` above must not be
  // used from here on.
  for (auto& o : level["objects"])
    if (o["id"] == "hud") {
      o["children"].push_back({{"id", "indicator"}, {"name", "Indicator_BlueLight"}, {"active", false}});
      o["children"].push_back({{"id", "gauge"}, {"name", "Image_BlueLight"}, {"components", {{{"kind", "Image"}, {"fields", {{"type", "Filled"}}}}}}});
    }
  FieldsOf(level, "hud", "GameCanvas").update({{"Indicator_BlueLight", "indicator"}, {"Image_BlueLight", "gauge"},
                                               {"BlueLightcolor", {0.3, 0.4, 1, 1}}});
  auto& objects = level["objects"];
  // Both the light and its script start disabled. The pickup enables the script, and the light
  // waits for the player to switch it on. The mask holds Enemy alone; a test that needs walls to
  // stop the beam widens it.
  objects.push_back({{"id", "torch"}, {"name", "Flashlight"}, {"position", {0.3, 0.45, 0}},
      {"components", {{{"kind", "Light"}, {"enabled", false}, {"fields", {{"type", "Spot"}, {"intensity", 3}}}},
                      {{"kind", "AudioSource"}, {"fields", {{"clip", "sounds/ambient_hum.wav"}, {"playOnAwake", false}}}},
                      {{"kind", "FlashLightScript"}, {"enabled", false},
                       {"fields", {{"audioSource", "torch"}, {"aimPoint", "beamAim"}, {"layerMask", {"Enemy"}}}}}}}});
  // The beam starts here, at the height of the lowered eyes, and points along +z unless a test
  // turns it.
  objects.push_back({{"id", "beamAim"}, {"name", "BeamAim"}, {"position", {0, 0.45, 0}}});
  objects.push_back(Item("flashlightItem", "Flashlight item", "Flashlight", {4, 0.1, 8}));
  // The id doubles as the name, so the tests find a box by "ammo3" or "ammo12".
  for (auto [id, count, x] : {std::tuple{"ammo3", 3, 6}, {"ammo12", 12, 8}})
    objects.push_back(Item(id, id, "PistolAmmo", {float(x), 0.1f, 8},
                           json::array({{{"kind", "PistolAmmoScript"}, {"fields", {{"AmmoCount", count}}}}})));
  objects.push_back(Item("pistol2", "Second pistol", "Pistol", {-6, 0.1, 4},
                         json::array({{{"kind", "BoxCollider"}, {"fields", {{"size", {0.3, 0.2, 0.3}}}}},
                                      {{"kind", "Rigidbody"}, {"fields", {{"mass", 0.5}}}}})));
  FieldsOf(level, "player", "HeroPlayerScript")["FlashLight"] = "torch";
  // These paths are also the names under which the tests count the sounds.
  json& audio = FieldsOf(level, "audio", "AudioManager");
  audio["Flashlight"] = "sounds/flashlight.wav";
  audio["Audio_PistolFire"] = "sounds/pistol_fire.wav";
  audio["Audio_PistolEmpty"] = "sounds/pistol_empty.wav";
  audio["Audio_Reload"] = "sounds/reload.wav";
  audio["Audio_BaseBallHit"] = "sounds/baseball_hit.wav";
}

// The items world with the weapons added. The test's patch runs after AddWeapons, so it can change
// what that put in, such as the torch's layer mask; an empty patch is skipped.
struct Weapons : ItemsWorld {
  explicit Weapons(const std::string& scheme = "PcAndConsole", const GameTests::Patch& patch = {})
      : ItemsWorld([&](json& level) {
          AddWeapons(level, scheme);
          if (patch) patch(level);
        }) {}

  FlashLightScript& Flashlight() { return *Game().flashlight; }
  PistolScript& Pistol() { return *Game().pistol; }
  BaseballScript& Bat() { return *Game().bat; }
  HeroPlayerScript& Hero() { return *Game().player; }
  DemonScript& Demon(const std::string& name) { return *Find(name)->GetComponent<DemonScript>(); }
  std::string Ammo() { return Hud().Text_Ammo->text; }
  Image& Gauge() { return *Hud().Image_BlueLight; }

  void Tick(int frames = 1) { Step(frames, Frame); }
  // Rounds to the nearest whole frame: 0.3 s is 19.2 frames and runs 19, 0.4 s is 25.6 and runs
  // 26.
  void Run(float seconds) { Tick(int(seconds / Frame + 0.5f)); }
  // Interacts with an item as E would, then waits out the half-second limit between items.
  void Take(const std::string& name) {
    Item(name).Interact();
    Run(0.5f);
  }
  // Each change of a button gets its own frame, so a press and its release are never seen
  // together.
  void Mouse(int button, bool down) {
    input().Push(Engine::InputEvent::MouseButton(button, down));
    Tick();
  }
  // The left button down for a frame, up in the next.
  void LeftClick() { Mouse(0, true), Mouse(0, false); }
  void ReleaseF() {
    Press(KeyCode::F);
    Tick();
    Release(KeyCode::F);
    Tick();
  }
  // Sounds hands over what was played since it was last asked, so each call here starts the count
  // afresh. To count several clips from the same stretch, keep one result of Sounds and count in
  // that.
  int Heard(const std::string& clip) {
    auto all = Sounds();
    return int(std::count(all.begin(), all.end(), clip));
  }
};

// ---- the flashlight ----------------------------------------------------------------------

TEST(Flashlight, NothingBeforePickupThenFTogglesOnReleaseWithOneClickEach) {
  Weapons tw;
  FlashLightScript& f = tw.Flashlight();
  // Neither empty nor full, so a drain and a refill would both show.
  f.BlueBattery = 40;
  tw.ReleaseF();
  tw.Mouse(1, true);
  EXPECT_FALSE(f.Light);  // never started: the pickup enables it
  EXPECT_FLOAT_EQ(f.BlueBattery, 40);
  EXPECT_FLOAT_EQ(tw.Gauge().FillAmount(), 1);  // the gauge is not updated
  tw.Mouse(1, false);
  // Throws away the sounds so far, so the counts below begin with the pickup.
  tw.Sounds();

  tw.Take("Flashlight item");
  EXPECT_TRUE(f.isGrabbed && f.Enabled());
  EXPECT_FALSE(tw.Find("Flashlight item"));
  EXPECT_TRUE(tw.Hero().Hand_FlashLight->ActiveSelf());
  EXPECT_FALSE(f.Light->Enabled());  // the pickup does not switch it on
  EXPECT_EQ(tw.Heard("sounds/flashlight.wav"), 0);

  tw.Press(KeyCode::F);
  tw.Tick();
  EXPECT_FALSE(f.Light->Enabled());  // a press alone does nothing
  tw.Release(KeyCode::F);
  tw.Tick();
  EXPECT_TRUE(f.Light->Enabled() && f.isOn);
  EXPECT_TRUE(tw.Hud().Indicator_BlueLight->ActiveSelf());
  EXPECT_EQ(tw.Heard("sounds/flashlight.wav"), 1);
  tw.ReleaseF();
  EXPECT_FALSE(f.Light->Enabled() || f.isOn);
  EXPECT_FALSE(tw.Hud().Indicator_BlueLight->ActiveSelf());
  EXPECT_EQ(tw.Heard("sounds/flashlight.wav"), 1);
}

TEST(Flashlight, TouchIgnoresKeysAndShowsTheButtonWhichSwitchesItOnForGood) {
  // With the burst allowed, the button stays after switching the light on, because it is then held
  // for the burst. Without it, the button has nothing more to do and goes, and the indicator never
  // shows.
  for (bool burst : {true, false}) {
    SCOPED_TRACE(burst);
    Weapons tw("Mobile", [&](json& level) { FieldsOf(level, "manager", "GravemoorGameManager")["blueUVLightAttack"] = burst; });
    FlashLightScript& f = tw.Flashlight();
    EXPECT_FALSE(tw.Hud().Button_Flashlight->ActiveSelf());
    tw.Take("Flashlight item");
    EXPECT_TRUE(tw.Hud().Button_Flashlight->ActiveSelf());
    EXPECT_FALSE(tw.Hud().Panel_WarningPanel->ActiveSelf());  // no hint
    // The same F and right button that work on the desktop must leave the light off under touch
    // controls.
    tw.ReleaseF();
    tw.Mouse(1, true);
    EXPECT_FALSE(f.Light->Enabled() || tw.Hud().isFlashBlueNow);
    tw.Mouse(1, false);
    GameTests::Click(tw, "Button_Flashlight");
    EXPECT_TRUE(f.Light->Enabled());
    EXPECT_EQ(tw.Hud().Button_Flashlight->ActiveSelf(), burst);
    EXPECT_EQ(tw.Hud().Indicator_BlueLight->ActiveSelf(), burst);
  }
}

TEST(Flashlight, DesktopPickupShowsTheHintAndLeavesAWeaponInHand) {
  Weapons tw;
  // Empty hands get the flashlight, as in the pickup test above; with the bat taken first, the bat
  // stays in hand.
  tw.Take("Baseball bat");
  tw.Take("Flashlight item");
  EXPECT_TRUE(tw.Hero().Hand_Baseball->ActiveSelf());
  EXPECT_FALSE(tw.Hero().Hand_FlashLight->ActiveSelf());
  // Take has already waited half a second, so the hint is read about 0.8 s after the pickup.
  tw.Run(0.3f);
  EXPECT_EQ(tw.Warning(), "Press F for Flashlight!");
  EXPECT_FALSE(tw.Hud().Button_Flashlight->ActiveSelf());
}

TEST(Flashlight, TheBurstNeedsTheLightTheChargeAndTheGameManagersLeave) {
  struct Case {
    const char* what;
    bool allowed, lightOn;
    float charge;
    bool bursts;
  } cases[] = {{"on", true, true, 100, true}, {"light off", true, false, 100, false},
               {"no charge", true, true, 0, false}, {"not allowed", false, true, 100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Weapons tw("PcAndConsole", [&](json& level) {
      FieldsOf(level, "manager", "GravemoorGameManager")["blueUVLightAttack"] = c.allowed;
    });
    tw.Take("Flashlight item");
    if (c.lightOn) tw.ReleaseF();
    // The indicator follows the light and the game manager's permission, not the charge: it shows
    // in the "no charge" case too.
    EXPECT_EQ(tw.Hud().Indicator_BlueLight->ActiveSelf(), c.allowed && c.lightOn);
    tw.Flashlight().BlueBattery = c.charge;
    tw.Mouse(1, true);
    EXPECT_EQ(tw.Hud().isFlashBlueNow, c.bursts);
    EXPECT_EQ(tw.Flashlight().Light->color == Color::Blue(), c.bursts);
    // The button stays down for this second: a burst under way keeps humming, and one that was
    // refused must not begin late.
    tw.Run(1);
    EXPECT_EQ(tw.Flashlight().audioSource->IsPlaying(), c.bursts);
    if (!c.allowed) { EXPECT_FLOAT_EQ(tw.Flashlight().BlueBattery, 100); }
    tw.Mouse(1, false);
    EXPECT_FALSE(tw.Hud().isFlashBlueNow);
    EXPECT_FALSE(tw.Flashlight().audioSource->IsPlaying());
    EXPECT_EQ(tw.Flashlight().Light->color, Color::White());
  }
}

TEST(Flashlight, FiftySecondsOfBurstEmptyItThenItRefillsAtHalfRateUpToAHundred) {
  Weapons tw;
  FlashLightScript& f = tw.Flashlight();
  tw.Take("Flashlight item");
  tw.ReleaseF();
  tw.Mouse(1, true);
  // The press took a frame of burst already, so this makes exactly 25 s. A full charge lasts 50 s,
  // which is 2 a second, so 50 is left.
  tw.Run(25 - Frame);
  EXPECT_NEAR(f.BlueBattery, 50, 0.01f);
  EXPECT_NEAR(tw.Gauge().FillAmount(), 0.5f, 1e-4f);
  EXPECT_TRUE(f.audioSource->IsPlaying());
  f.audioSource->Stop();  // the hum had ended: it starts again by itself
  tw.Tick();
  EXPECT_TRUE(f.audioSource->IsPlaying());
  // With the frame above, the burst has run 25 s and one frame; this brings it to one frame short
  // of 50 s. The next frame is the one that empties the charge.
  tw.Run(25 - 2 * Frame);
  EXPECT_TRUE(tw.Hud().isFlashBlueNow);
  tw.Tick();
  EXPECT_EQ(f.BlueBattery, 0);  // the right button is still held: the charge ends the burst, empty, not below
  EXPECT_FALSE(tw.Hud().isFlashBlueNow);
  EXPECT_FALSE(f.audioSource->IsPlaying());
  EXPECT_FLOAT_EQ(tw.Gauge().FillAmount(), 0);
  // The end of the burst leaves the intensity at the 3 that AddWeapons gave the light.
  EXPECT_EQ(f.Light->intensity, 3);

  tw.Mouse(1, false);
  // Read after the release, whose frame may already refill a little; only the ten seconds that
  // follow are measured.
  float before = f.BlueBattery;
  tw.Run(10);
  EXPECT_NEAR(f.BlueBattery - before, 10, 0.01f);  // half the drain rate
  // At 1 a second this would carry the charge to about 110, so it shows the stop at 100.
  tw.Run(100);
  EXPECT_FLOAT_EQ(f.BlueBattery, 100);
  EXPECT_FLOAT_EQ(tw.Gauge().FillAmount(), 1);
}

TEST(Flashlight, TheOpenInventoryIgnoresFAndTheRightButtonButTheGaugeGoesOn) {
  Weapons tw;
  FlashLightScript& f = tw.Flashlight();
  tw.Take("Flashlight item");
  tw.ReleaseF();
  f.BlueBattery = 50;
  // The same call opens the inventory here and closes it further down.
  tw.Hud().Click_Inventory();
  tw.ReleaseF();
  tw.Mouse(1, true);
  EXPECT_TRUE(f.Light->Enabled());
  EXPECT_FALSE(tw.Hud().isFlashBlueNow);
  // Time stands still in the inventory; the late tick still fills the gauge with the charge.
  f.BlueBattery = 30;
  tw.Tick();
  EXPECT_FLOAT_EQ(tw.Gauge().FillAmount(), 0.3f);
  // The right button is let go before the inventory closes, so what follows is a refill and not a
  // burst.
  tw.Mouse(1, false);
  tw.Hud().Click_Inventory();
  tw.Tick();
  EXPECT_GT(f.BlueBattery, 30);
}

// The beam fanned sideways: the aim rolled a quarter turn, so its "up" is horizontal and the
// five rays sweep the floor. Demons stand 3 units off along some of the rays, a wall slab 1.5
// units off along others; the beam sees walls and demons alike.
TEST(Flashlight, TheRayNearestTheCrosshairThatMeetsADemonBurnsItsDemonOnly) {
  // Tilts are in degrees from the aim. Each case names the demons and walls by the tilt of the ray
  // they stand on.
  struct Case {
    const char* what;
    std::vector<float> demons, walls;
    float burnt;  // the tilt of the ray whose demon burns
  } cases[] = {{"the aimed one before those above and below", {20, 0, -20}, {}, 0},
               {"the upper edge before the lower", {20, -20}, {}, 20},
               {"a ceiling over the aim blocks only its own ray", {0}, {20, 10}, 0},
               {"past a wall in front, a ray further out", {-20}, {0}, -20}};
  Vector3 up, forward;
  {
    Quaternion roll = Quaternion::Euler(0, 0, 90);
    // Has to be the same turn as beamAim's rotation in the level, since the demons and walls are
    // placed by it; the ASSERT_NEAR below checks that the two agree.
    up = roll * Vector3::Up(), forward = roll * Vector3::Forward();
  }
  auto along = [&](float degrees, float distance) {
    // The axis is minus up x forward, so a positive tilt leans towards the aim's up. At 20 degrees
    // and 3 units a demon stands about 2.8 ahead and 1 to the side, clear of the one at 0.
    return Quaternion::AngleAxis(degrees, Vector3::Cross(up, forward) * -1.0f) * forward * distance;
  };
  auto name = [](float tilt) { return "Demon " + std::to_string(int(tilt)); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Weapons tw("PcAndConsole", [&](json& level) {
      for (auto& o : level["objects"])
        if (o["id"] == "beamAim") o["rotation"] = {0, 0, 90};
      // Default is added to the torch's usual Enemy so that the walls can stop a ray.
      FieldsOf(level, "torch", "FlashLightScript")["layerMask"] = {"Default", "Enemy"};
      // Demons are placed from the floor, and only the walls need the aim's height added: the
      // rolled rays run level.
      for (float tilt : c.demons) level["objects"].push_back(HeldDemon(name(tilt), along(tilt, 3)));
      for (float tilt : c.walls) {
        Vector3 at = Vector3{0, 0.45f, 0} + along(tilt, 1.5f);  // on the ray, from the aim's origin
        level["objects"].push_back({{"name", "Wall " + std::to_string(int(tilt))}, {"position", {at.x, at.y, at.z}},
                                    {"components", {{{"kind", "BoxCollider"}, {"fields", {{"size", {0.1, 0.1, 0.1}}}}}}}});
      }
    });
    ASSERT_NEAR((tw.Find("BeamAim")->transform().Up() - up).Magnitude(), 0, 1e-4f);
    tw.Take("Flashlight item");
    tw.ReleaseF();
    tw.Mouse(1, true);
    // With the frame of the press this is ten frames of burst, at 0.25 health each: the burnt
    // demon ends at 97.5 and the others must still have exactly 100.
    tw.Tick(9);
    for (float tilt : c.demons) {
      SCOPED_TRACE(name(tilt));
      EXPECT_FLOAT_EQ(tw.Demon(name(tilt)).health, tilt == c.burnt ? 100 - 10 * 0.25f : 100);
    }
  }
}

TEST(Flashlight, TheBeamReachesFiveUnitsAndOnlyItsLayers) {
  struct Case {
    const char* what;
    float z;
    json mask;
    bool burnt;
  } cases[] = {{"near", 3.5f, {"Enemy"}, true}, {"far", 6.6f, {"Enemy"}, false}, {"other layers", 3.5f, {"Default", "Item"}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Weapons tw("PcAndConsole", [&](json& level) {
      FieldsOf(level, "torch", "FlashLightScript")["layerMask"] = c.mask;
      level["objects"].push_back(HeldDemon("Target", {0, 0, c.z}));
    });
    tw.Take("Flashlight item");
    tw.ReleaseF();
    tw.Mouse(1, true);
    tw.Run(1);
    EXPECT_EQ(tw.Demon("Target").health < 100, c.burnt);
  }
}

// ---- the pistol --------------------------------------------------------------------------

TEST(Pistol, SevenShotsAReloadSevenMoreThenOnlyClicks) {
  Weapons tw;
  PistolScript& p = tw.Pistol();
  tw.Take("Pistol");
  EXPECT_TRUE(tw.Hud().Panel_Ammo->ActiveSelf());
  EXPECT_TRUE(tw.Hero().Hand_Pistol->ActiveSelf());
  tw.Sounds();
  std::vector<std::string> texts;
  // A click takes two frames and the wait six, 8/64 s together. Fourteen shots at 0.75 s and a
  // reload of 1.5 s need about 12 s, so the rest of the time is left for pulls on an empty pistol.
  for (int pull = 0; pull < 200; ++pull) {  // a pull every 1/8 s for 25 s
    tw.LeftClick();
    texts.push_back(tw.Ammo());
    tw.Tick(6);
  }
  // Most pulls fall into the cooldown and repeat the last text. Dropping neighbours that are equal
  // leaves only the changes. "7/7" is absent because the first text is read after the first shot.
  texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
  std::vector<std::string> expected = {"6/7", "5/7", "4/7", "3/7", "2/7", "1/7", "0/7", "7/0",
                                       "6/0", "5/0", "4/0", "3/0", "2/0", "1/0", "0/0"};
  EXPECT_EQ(texts, expected);
  // One list for all three counts, as asking again would return only newer sounds.
  auto heard = tw.Sounds();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "sounds/pistol_fire.wav"), 14);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "sounds/reload.wav"), 1);
  EXPECT_GT(std::count(heard.begin(), heard.end(), "sounds/pistol_empty.wav"), 3);
  EXPECT_EQ(p.AmmoInMag, 0);
  EXPECT_EQ(p.AmmoTotal, 0);
}

TEST(Pistol, OneShotPerThreeQuartersOfASecondAndTheReloadTakesOneAndAHalfMore) {
  Weapons tw;
  PistolScript& p = tw.Pistol();
  // A single round, so the first shot empties the magazine and leads straight to a reload.
  p.AmmoInMag = 1;
  tw.Take("Pistol");
  tw.LeftClick();  // fired on the release, one frame ago
  EXPECT_EQ(tw.Ammo(), "0/7");
  EXPECT_TRUE(p.isFiring);
  tw.Sounds();
  tw.LeftClick();  // cooling down: nothing at all, no click either
  EXPECT_TRUE(tw.Sounds().empty());
  // The second click used two frames, so this makes 47 since the frame of the shot. The next is
  // the 48th, and 48/64 is 0.75 s.
  tw.Tick(48 - 3);
  EXPECT_EQ(tw.Ammo(), "0/7");
  tw.Tick();
  EXPECT_EQ(tw.Ammo(), "7/0");  // 0.75 s after the shot
  tw.Run(0.4f);
  EXPECT_EQ(tw.Heard("sounds/reload.wav"), 1);
  // 48 frames to the reload, 26 for the 0.4 s and 67 here make 141, three short of the 144 in 2.25
  // s. The five below end at 146, which leaves room for waits that round up.
  tw.Run(1.1f - 3 * Frame);  // 2.25 s after the shot, give or take the frames waits round up to
  EXPECT_TRUE(p.isFiring);
  tw.Tick(5);
  EXPECT_FALSE(p.isFiring);
}

TEST(Pistol, ReloadsTakeTheWholeReserveUpToSeven) {
  // The magazine takes the smaller of seven and the reserve, and the rest stays: 12 leaves 5, 8
  // leaves 1, and 3 fills it only to 3.
  struct Case {
    int reserve;
    const char* after;
  } cases[] = {{3, "3/0"}, {12, "7/5"}, {8, "7/1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reserve);
    Weapons tw;
    tw.Pistol().AmmoInMag = 0, tw.Pistol().AmmoTotal = c.reserve;
    tw.Take("Pistol");
    // Asks for the ammunition check directly, so a reload from an empty magazine is seen without a
    // shot before it.
    tw.Pistol().CheckAmmoNow();
    tw.Tick();
    EXPECT_EQ(tw.Ammo(), c.after);
  }
}

TEST(Pistol, RefusesInTheInventoryAndWhileHidingAndABusyReleaseOnlyEndsTheHold) {
  Weapons tw;
  PistolScript& p = tw.Pistol();
  tw.Take("Pistol");
  tw.Hud().Click_Inventory();
  tw.Sounds();
  tw.LeftClick();
  // The touch button's handler is refused like the mouse, and neither makes the empty click.
  tw.Hud().Click_Hit();
  EXPECT_EQ(p.AmmoInMag, 7);
  EXPECT_TRUE(tw.Sounds().empty());
  tw.Hud().Click_Inventory();
  tw.Hero().isHiding = true;
  tw.LeftClick();
  EXPECT_EQ(p.AmmoInMag, 7);
  tw.Hero().isHiding = false;
  // The release clears the busy state and uses up the click; only the next full click fires, which
  // takes the magazine from 7 to 6.
  tw.Hero().isHeroBusy = true;
  tw.LeftClick();
  EXPECT_EQ(p.AmmoInMag, 7);
  EXPECT_FALSE(tw.Hero().isHeroBusy);
  tw.LeftClick();
  EXPECT_EQ(p.AmmoInMag, 6);
}

TEST(Pistol, AmmunitionBeforeThePistolWaitsAndOnAnEmptyMagazineReloadsAtOnce) {
  Weapons tw;
  PistolScript& p = tw.Pistol();
  // Interact and not Take: Take would wait half a second, by which time the box is gone. The 3
  // rounds join the reserve of 7 although the pistol has not been picked up.
  tw.Item("ammo3").Interact();
  EXPECT_EQ(p.AmmoTotal, 10);
  tw.Item("ammo3").GetComponent<PistolAmmoScript>()->GrabIt();  // counted once
  EXPECT_EQ(p.AmmoTotal, 10);
  // A quarter of a second is 16 frames: after 15 the box is still there, and the next one removes
  // it.
  tw.Tick(15);
  EXPECT_TRUE(tw.Find("ammo3"));
  tw.Tick();
  EXPECT_FALSE(tw.Find("ammo3"));  // gone a quarter of a second after the pickup
  // Waits out the limit between items before the pistol is taken.
  tw.Run(0.5f);

  // With nothing in the magazine or the reserve the pistol cannot reload on pickup, so the reload
  // below is the work of the ammunition box.
  p.AmmoInMag = 0, p.AmmoTotal = 0;
  tw.Take("Pistol");
  tw.Item("ammo12").Interact();
  tw.Tick();
  EXPECT_EQ(tw.Ammo(), "7/5");
  EXPECT_TRUE(p.isFiring);
  // 93 frames after the first make 94, still inside the 96 of the 1.5 s reload; the six that
  // follow end at 100, past it.
  tw.Run(1.45f);
  EXPECT_TRUE(p.isFiring);
  tw.Run(0.1f);
  EXPECT_FALSE(p.isFiring);
}

TEST(Pistol, ASecondPistolBringsTheLevelsMagazineTheSameOneAgainNothing) {
  Weapons tw;
  PistolScript& p = tw.Pistol();
  tw.Take("Pistol");
  EXPECT_EQ(p.AmmoCapacity, 7);
  // The second pistol adds its seven rounds to the reserve, 7 + 7 = 14, and leaves the loaded
  // magazine as it is.
  tw.Take("Second pistol");
  EXPECT_EQ(tw.Ammo(), "7/14");
  tw.Hud().Click_Inventory();
  tw.Hud().Click_Inventory_Drop();
  tw.RunFor(1.5f);
  // Both pistols can still be found by name, and the Item tag tells the one lying in the level
  // from the one carried. The test accepts either, and the ASSERT stops it if neither was dropped.
  const char* dropped = tw.Item("Pistol").CompareTag("Item") ? "Pistol" : "Second pistol";
  ASSERT_TRUE(tw.Item(dropped).CompareTag("Item"));
  tw.Take(dropped);
  // A pistol brings its rounds only the first time, so picking it up again leaves 14.
  EXPECT_EQ(p.AmmoTotal, 14);
  EXPECT_FALSE(tw.Item(dropped).CompareTag("Item"));
}

TEST(Pistol, ThreeShotsKillADemonAndAWallTakesTheShot) {
  for (bool wall : {false, true}) {
    SCOPED_TRACE(wall);
    Weapons tw("PcAndConsole", [&](json& level) {
      level["objects"].push_back(HeldDemon("Target", {0, 0, 20}));
      // The wall stands halfway to the demon, reaching from the floor to a height of 2, so it
      // covers the line of fire at 0.45.
      if (wall)
        level["objects"].push_back({{"name", "Wall"}, {"position", {0, 1, 10}},
                                    {"components", {{{"kind", "BoxCollider"}, {"fields", {{"size", {4, 2, 0.2}}}}}}}});
    });
    tw.Take("Pistol");
    for (int shot = 0; shot < 3; ++shot) {
      tw.LeftClick();
      // A full cooldown between shots; without it the next click would be ignored.
      tw.Run(0.75f);
    }
    DemonScript& d = tw.Demon("Target");
    // Each hit takes 40, so two leave 20 and the third goes below zero to -20. Health is not held
    // at 0.
    EXPECT_FLOAT_EQ(d.health, wall ? 100 : -20);
    EXPECT_EQ(d.currentStatus == BehoviourType::Dead, !wall);
  }
}

// The inventory's Use and Drop close it with the click's release, while the weapon is back
// in hand: that release is the button's, not a shot or a swing.
TEST(Weapons, AClickOnTheInventorysButtonsNeitherFiresNorSwings) {
  for (const char* weapon : {"Pistol", "Baseball bat"})
    for (const char* button : {"Button_Inventory_Use", "Button_Inventory_Drop"}) {
      SCOPED_TRACE(std::string(weapon) + ", " + button);
      Weapons tw("PcAndConsole", [&](json& level) {
        // The button under test sits in the middle of the panel and every other child with
        // components is moved to a corner, so the click can only reach the right one.
        for (auto& o : Child(level, "hud", "inventoryPanel")["children"])
          if (o.contains("components")) o["components"].push_back(o["name"] == button ? Corner(0.5f, 0.5f) : Corner(0.1f, 0.1f));
      });
      tw.Take("Key 1");
      tw.Take(weapon);
      tw.Hud().Click_Inventory();
      tw.Tick();
      GameTests::Click(tw, button);
      tw.Tick();
      // An inventory that stayed open would refuse the shot by itself, and the checks below would
      // then prove nothing about the click.
      ASSERT_FALSE(tw.Inventory().isInventoryOpened);
      EXPECT_EQ(tw.Pistol().AmmoInMag, 7);
      EXPECT_FALSE(tw.Bat().isHitting);
    }
}

// ---- the bat -----------------------------------------------------------------------------

TEST(Bat, OneSwingPerOneAndAHalfSecondsStrikingHalfASecondIn) {
  // Near enough to be struck from where the player stands; the next test shows the limit.
  Weapons tw("PcAndConsole", [](json& level) { level["objects"].push_back(HeldDemon("Target", {0, 0, 2.2f})); });
  BaseballScript& bat = tw.Bat();
  tw.Take("Baseball bat");
  EXPECT_FALSE(tw.Hud().Panel_Ammo->ActiveSelf());
  tw.Sounds();
  tw.LeftClick();
  EXPECT_TRUE(bat.isHitting);
  // The swing began in the frame of the release. These 30 frames and the two of the next click
  // make 32, which is 0.5 s, so the 40 lost below come from the first swing and not from the
  // second click.
  tw.Tick(30);
  EXPECT_FLOAT_EQ(tw.Demon("Target").health, 100);
  tw.LeftClick();  // during the swing: nothing
  EXPECT_FLOAT_EQ(tw.Demon("Target").health, 60);  // 0.5 s after the swing began
  EXPECT_EQ(tw.Heard("sounds/baseball_hit.wav"), 1);
  // 32 frames and 63 here make 95; the one after is the 96th and ends the swing at 1.5 s.
  tw.Run(1 - Frame);
  EXPECT_TRUE(bat.isHitting);
  tw.Tick();
  EXPECT_FALSE(bat.isHitting);
  // Two more swings at 40 each take the demon from 60 to 20 and then to -20.
  tw.LeftClick();
  tw.Run(1.5f);
  tw.LeftClick();
  tw.Run(1.5f);
  EXPECT_EQ(tw.Demon("Target").currentStatus, BehoviourType::Dead);
}

TEST(Bat, ReachesThreeUnitsAndADemonThatStepsInDuringTheWindUp) {
  Weapons tw("PcAndConsole", [](json& level) {
    level["objects"].push_back(HeldDemon("Far", {0, 0, 4.3f}));
  });
  tw.Take("Baseball bat");
  DemonScript& far = tw.Demon("Far");
  tw.LeftClick();
  // Lets the whole first swing pass, so the second can start.
  tw.Run(1.5f);
  EXPECT_FLOAT_EQ(far.health, 100);  // out of reach
  tw.LeftClick();
  tw.Run(0.25f);
  // The demon arrives a quarter of a second into the swing, before the strike at half a second.
  // Who is in reach is decided when the bat lands, not when the swing starts.
  far.agent->Warp({0, 0, 2.2f});
  tw.Run(0.3f);
  EXPECT_FLOAT_EQ(far.health, 60);
}

TEST(Bat, PickupHidesTheAmmunitionAndWhateverWasInHand) {
  // The touch scheme, because the end of the test swings the bat through the button on the screen.
  Weapons tw("Mobile");
  tw.Take("Flashlight item");
  tw.Take("Pistol");
  ASSERT_TRUE(tw.Hud().Panel_Ammo->ActiveSelf());
  tw.Take("Baseball bat");
  EXPECT_FALSE(tw.Hud().Panel_Ammo->ActiveSelf());
  EXPECT_FALSE(tw.Hero().Hand_Pistol->ActiveSelf() || tw.Hero().Hand_FlashLight->ActiveSelf());
  EXPECT_TRUE(tw.Hero().Hand_Baseball->ActiveSelf());
  EXPECT_TRUE(tw.Hud().Button_Hit->ActiveSelf());
  // The pistol and the bat share this button, and the picture tells the player which of them it
  // works.
  EXPECT_EQ(tw.Hud().Button_FireOrHit->sprite, tw.Hud().BaseballStick_Hit);
  GameTests::Click(tw, "Button_Hit");
  EXPECT_TRUE(tw.Bat().isHitting);
}

}  // namespace

// The sandbox's own flashlight, pistol and bat, wired as a player finds them.
TEST(SandboxWeapons, TheFlashlightThePistolAndTheBatWork) {
  // Unlike the tests above, this loads the real level without changes, so it covers the links the
  // level itself makes between the weapons, the HUD and the animations.
  TestKit::TestWorld tw;
  ASSERT_TRUE(tw.LoadFile("levels/sandbox.json"));
  tw.RunFor(0.6f);
  // Looks an item up by its object's name and waits longer than the half-second limit between
  // items, so the next call is accepted. A missing name is recorded as a failure, but the test
  // goes on.
  auto take = [&](const std::string& name) {
    for (ItemScript* item : FindObjectsOfType<ItemScript>())
      if (item->gameObject().Name() == name) return item->Interact(), tw.RunFor(0.6f);
    ADD_FAILURE() << "no item " << name;
  };
  take("Flashlight");
  tw.Press(KeyCode::F);
  tw.Step();
  tw.Release(KeyCode::F);
  tw.Step();
  FlashLightScript& flashlight = *Game().flashlight;
  EXPECT_TRUE(flashlight.Light->Enabled());
  EXPECT_TRUE(Game().player->Hand_FlashLight->ActiveSelf());
  EXPECT_TRUE(Game().hud->Indicator_BlueLight->ActiveSelf());

  take("Pistol");
  // Fire and, below, Hit are called directly: how the mouse leads to them is tested above, and
  // here only what they set off matters.
  Game().pistol->Fire();
  tw.Step();
  EXPECT_EQ(Game().hud->Text_Ammo->text, "6/7");
  // ActiveInHierarchy also needs every parent of the panel to be active, so it proves more than
  // the panel's own switch.
  EXPECT_TRUE(Game().hud->Panel_Ammo->ActiveInHierarchy());
  EXPECT_TRUE(Game().pistol->fireParticle->IsPlaying());
  EXPECT_TRUE(Game().player->Hand_Pistol->GetComponent<Animation>()->IsPlaying("Firing"));

  take("Baseball bat");
  Game().bat->Hit();
  tw.Step();
  EXPECT_TRUE(Game().player->Hand_Baseball->GetComponent<Animation>()->IsPlaying("Hitting"));
  EXPECT_FALSE(Game().hud->Panel_Ammo->ActiveInHierarchy());
}
