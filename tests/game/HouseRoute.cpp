/*
 * Plays a house level as a person would, turning walks, looks, taps and item use into input events
 * and stepping the test world until the game has reacted. HouseRoute holds the named steps, and
 * each calls a HouseRun, whose higher moves such as Use and TakeIntoHand are built on Face, Press
 * and Primary. Below these, the events depend on scheme_ (mouse and keys, or fingers), while a
 * Hands object set in hands_ takes over most of the controls. Most frames pass through
 * HouseRun::Step, so a hook in onFrame can break into a walk. The steps share one player and
 * inventory, and later ones start from where earlier ones ended.
 */
#include "game/HouseRoute.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "core/Actions.h"
#include "core/GameContext.h"
#include "engine/input/InputState.h"
#include "furniture/DoorScript.h"
#include "game/ScreenClicks.h"
#include "hud/GameCanvas.h"
#include "interaction/InventoryManager.h"
#include "interaction/ItemScript.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/UI.h"
#include "player/CameraLook.h"
#include "player/HeroPlayerScript.h"
#include "demons/DemonScript.h"
#include "weapons/FlashLightScript.h"
#include "weapons/PistolScript.h"

using namespace Platform;
using Gravemoor::Game;

namespace GameTests {

namespace {
using Engine::InputEvent;
constexpr float kRadToDeg = 57.2957795f;
constexpr int kStuckFrames = 90;  // no headway for 1.5 s: a wall or a shut door is in the way
// W is let go this far short of a point: the walk axis takes a third of a second to fall
// back to rest, and the motor keeps full speed (4 m/s) meanwhile.
constexpr float kCoast = 4.0f / 3;
// The mouse turns the view a tenth of a degree a pixel ("Mouse X" 0.0004 times the camera's
// 250, "Mouse Y" 0.000667 times 150); the look pad half a turn across the screen's width.
constexpr float kMouseDegrees = 0.1f;
// Degrees of view for one pixel of drag: 0.09375 on a screen 1920 pixels wide.
float PadDegrees() { return 180.0f / float(Screen::Width()); }
// Fingers: the stick's, the look pad's and a tap's, the way two thumbs share a phone.
constexpr int kStickFinger = 0, kLookFinger = 1, kTapFinger = 2;
// How far the thumb pushes the stick up, in screen pixels: all the way.
constexpr float kStickPush = 140;

// Brings an angle into -180..180, so that a turn takes the short way round: 350 becomes -10.
float Wrapped(float degrees) { return std::remainder(degrees, 360.0f); }
}  // namespace

Transform& HouseRun::Player() const { return Game().player->transform(); }

// Runs the onFrame hook, if there is one, and then steps one frame. The hook is taken out while it
// runs, since its own calls to Step would otherwise start it again without end, and it is put back
// afterwards.
void HouseRun::Step() {
  if (onFrame) {
    auto defend = std::exchange(onFrame, nullptr);  // what it does steps frames of its own
    defend(*this);
    onFrame = std::move(defend);
  }
  tw_.Step();
}

// Counts time in frames at 60 a second, rounded up: 0.55 s is 33 frames. The small subtraction
// keeps a rounding error from adding a frame, and zero seconds steps none.
void HouseRun::Wait(float seconds) {
  for (int frame = 0; frame < int(std::ceil(seconds * 60 - 1e-3f)); ++frame) Step();
}

// Queues the finger's release where it last was, without stepping a frame; a caller that needs the
// release seen first must step.
void HouseRun::LiftLookFinger() {
  if (!lookFingerDown_) return;
  tw_.input().Push(InputEvent::Touch(InputEvent::Type::TouchUp, kLookFinger, lookFinger_));
  lookFingerDown_ = false;
}

// Queues a relative turn in degrees, with positive `down` looking lower. The caller steps the
// frame that carries it out; only a new grip on the look pad steps frames here.
void HouseRun::Turn(float right, float down) {
  if (scheme_ == Scheme::Desktop) {
    tw_.input().Push(InputEvent::MouseMotion(Input::MousePosition(), {right / kMouseDegrees, -down / kMouseDegrees}));
    return;
  }
  // The thumb drags on the look pad (the right part of the screen), lifted and put back at
  // its middle when the drag would leave it.
  const Vector2 middle{Screen::Width() * 0.75f, Screen::Height() * 0.5f};
  // On a 1920 by 1080 screen a turn of 12 degrees is a drag of 128 pixels. From the middle at x
  // 1440 three of them reach 1824, and a fourth would pass the edge at 1900, so the thumb is set
  // down afresh.
  Vector2 to = lookFinger_ + Vector2{right, -down} * (1 / PadDegrees());
  bool onPad = to.x > Screen::Width() * 0.5f && to.x < Screen::Width() - 20 && to.y > 20 && to.y < Screen::Height() - 20;
  if (!lookFingerDown_ || !onPad) {
    // The release and the new touch each get a frame of their own, so the jump back to the middle
    // is not part of a drag. These frames come from tw_ directly, which keeps the onFrame hook
    // from cutting in halfway through the grip.
    if (lookFingerDown_) LiftLookFinger(), tw_.Step();
    tw_.input().Push(InputEvent::Touch(InputEvent::Type::TouchDown, kLookFinger, middle));
    tw_.Step();
    lookFingerDown_ = true;
    to = middle + Vector2{right, -down} * (1 / PadDegrees());
  }
  lookFinger_ = to;
  tw_.input().Push(InputEvent::Touch(InputEvent::Type::TouchMove, kLookFinger, to));
}

// Needs hands_ to be set. The button is down for one frame and up for the next, so both changes
// reach the game.
void HouseRun::TapAction(std::string_view action) {
  hands_->Hold(action, true);
  Step();
  hands_->Hold(action, false);
  Step();
}

// Moves the view one frame's worth toward an absolute heading and pitch, so callers repeat it with
// a Step each time. Hands get the target itself and do their own turning, without regard to
// maxPerFrame.
void HouseRun::Steer(float heading, float pitch, float maxPerFrame) {
  if (hands_) return hands_->Steer(heading, pitch);
  const Gravemoor::CameraLook& look = *Game().look;
  // With the view at 350 and a heading of 10, the way to go is 20 degrees to the right, cut to 12
  // when maxPerFrame is 12.
  float right = std::clamp(Wrapped(heading - look.h), -maxPerFrame, maxPerFrame);
  float down = std::clamp(pitch - look.v, -maxPerFrame, maxPerFrame);
  if (std::fabs(right) > 0.05f || std::fabs(down) > 0.05f) Turn(right, down);
}

// Sends input only when the state changes, so it can be called every frame. A walk stopped by the
// onFrame hook is also taken up again by the next call.
void HouseRun::Forward(bool on) {
  if (on == walking_) return;
  walking_ = on;
  if (hands_) return hands_->Walk(on);
  if (scheme_ == Scheme::Desktop) return on ? tw_.Press(KeyCode::W) : tw_.Release(KeyCode::W);
  if (!on) return tw_.input().Push(InputEvent::Touch(InputEvent::Type::TouchUp, kStickFinger, stick_ + Vector2{0, kStickPush}));
  // The stick's place is kept, since the release has to come from the point the thumb was pushed
  // to, 140 pixels above it.
  stick_ = PointOn(*Game().hud->Controller_Joystick);
  tw_.input().Push(InputEvent::Touch(InputEvent::Type::TouchDown, kStickFinger, stick_));
  tw_.Step();
  tw_.input().Push(InputEvent::Touch(InputEvent::Type::TouchMove, kStickFinger, stick_ + Vector2{0, kStickPush}));
}

// Walks straight to a floor point and tells whether the player ended within 0.6 m of it. The long
// stretch is walked up to the coasting distance, then short pushes close the rest. A player stuck
// farther off than that gets no pushes, and the result is false.
bool HouseRun::WalkTo(float x, float z, int maxFrames) {
  auto away = [&] {
    Vector3 p = Player().Position();
    return Vector3{x - p.x, 0, z - p.z}.Magnitude();
  };
  auto heading = [&] {
    Vector3 p = Player().Position();
    // Heading 0 looks along +z and 90 along +x, hence x before z in the arctangent.
    return std::atan2(x - p.x, z - p.z) * kRadToDeg;
  };
  float best = away();
  int sinceBest = 0;
  for (int i = 0; i < maxFrames && away() > kCoast && sinceBest < kStuckFrames; ++i) {
    // Turned toward the point before walking on, the way a player looks where they go.
    Steer(heading(), 0, 12);
    // Measured again after steering, so a view that is 30 degrees or more off stops the walk until
    // it has come round.
    Forward(std::fabs(Wrapped(heading() - Game().look->h)) < 30);
    Step();
    // Only a gain of more than 5 cm on the best distance counts as headway; sliding along a wall
    // or jittering against it still runs into the stuck limit.
    if (away() < best - 0.05f) best = away(), sinceBest = 0;
    else ++sinceBest;
  }
  Forward(false);
  for (int frame = 0; frame < 20; ++frame) Step();  // the walk axis falls back to rest
  // The last stretch, shorter than the coast: short pushes.
  for (int push = 0; push < 40 && away() > 0.45f && away() < kCoast; ++push) {
    // Each push is 8 frames of turning, 2 of walking and 12 of rest, so the distance is read again
    // only once the player has nearly stopped.
    for (int frame = 0; frame < 8; ++frame) Steer(heading(), 0, 12), Step();
    Forward(true);
    Step(), Step();
    Forward(false);
    for (int frame = 0; frame < 12; ++frame) Step();
  }
  LiftLookFinger();
  return away() < 0.6f;
}

// Stops at the first point that is not reached and leaves the player there.
bool HouseRun::Walk(std::vector<std::pair<float, float>> points, int maxFramesEach) {
  for (auto [x, z] : points)
    if (!WalkTo(x, z, maxFramesEach)) return false;
  return true;
}

// Turns the view onto a point in the world. The angles are worked out anew each frame because the
// eye may move meanwhile. Pitch is negated since positive looks down: a target 1 m ahead and 1 m
// below gives 45 degrees. Hands step their own frames and ignore `frames`.
void HouseRun::Face(const Vector3& target, int frames) {
  if (hands_) {
    Vector3 to = target - Camera::Main()->transform().Position();
    return hands_->Face(std::atan2(to.x, to.z) * kRadToDeg, -std::atan2(to.y, std::hypot(to.x, to.z)) * kRadToDeg);
  }
  for (int frame = 0; frame < frames; ++frame) {
    Vector3 to = target - Camera::Main()->transform().Position();
    Steer(std::atan2(to.x, to.z) * kRadToDeg, -std::atan2(to.y, std::hypot(to.x, to.z)) * kRadToDeg, 15);
    Step();
  }
  LiftLookFinger();
  Step();
}

// The look finger is lifted a frame earlier, so that the tap does not overlap a drag of the view.
void HouseRun::Tap(Vector2 at) {
  LiftLookFinger();
  Step();
  tw_.input().Push(InputEvent::Touch(InputEvent::Type::TouchDown, kTapFinger, at));
  Step();
  tw_.input().Push(InputEvent::Touch(InputEvent::Type::TouchUp, kTapFinger, at));
  Step();

}

void HouseRun::Press(const std::string& widget) {
  if (hands_) return hands_->Press(widget);
  GameObject* o = tw_.Find(widget);
  if (!o) return ADD_FAILURE() << "no widget " << widget;
  if (scheme_ == Scheme::Touch) return Tap(PointOn(*o));
  Click(tw_, widget);
}

// Presses or releases the main button without stepping, so the caller decides how long it is held.
// Both touch events use the same finger and place, and each press needs its matching release.
void HouseRun::Primary(bool down) {
  if (hands_) return hands_->Hold(Gravemoor::Action::Repair, down);  // repairing, the padlock, a grip
  if (scheme_ == Scheme::Desktop) return tw_.input().Push(InputEvent::MouseButton(0, down));
  // Off the middle, where a tap would use what is in view, and off the stick and buttons.
  const Vector2 at{Screen::Width() * 0.3f, Screen::Height() * 0.75f};
  LiftLookFinger();
  tw_.input().Push(InputEvent::Touch(down ? InputEvent::Type::TouchDown : InputEvent::Type::TouchUp, kTapFinger, at));
}

void HouseRun::Fire() {
  if (scheme_ == Scheme::Touch) return Press("Button_FireOrHit");
  Primary(true);
  Step();
  Primary(false);
  Step();
}

void HouseRun::SwitchOnTheLight() {
  if (hands_) return TapAction(Gravemoor::Action::Flashlight);
  if (scheme_ == Scheme::Touch) return Press("Button_Flashlight");
  tw_.Press(KeyCode::F);
  Step();
  tw_.Release(KeyCode::F);
  Step();
}

// Holds the light's button for the given time; the last Step lets the game see the release.
void HouseRun::Burst(float seconds) {
  if (scheme_ == Scheme::Touch) {
    GameObject* button = tw_.Find("Button_Flashlight");
    if (!button) return;
    LiftLookFinger();
    tw_.input().Push(InputEvent::Touch(InputEvent::Type::TouchDown, kTapFinger, PointOn(*button)));
    Wait(seconds);
    tw_.input().Push(InputEvent::Touch(InputEvent::Type::TouchUp, kTapFinger, PointOn(*button)));
  } else {
    tw_.input().Push(InputEvent::MouseButton(1, true));
    Wait(seconds);
    tw_.input().Push(InputEvent::MouseButton(1, false));
  }
  Step();
}

namespace {
// The player sees it: nothing solid between the eye and the demon's middle.
bool InSight(const Gravemoor::DemonScript& demon) {
  Vector3 eye = Camera::Main()->transform().Position();
  Vector3 to = demon.transform().Position() + Vector3{0, 0.5f, 0} - eye;
  RaycastHit hit;
  // The ray runs half a metre past the aimed point so that it still meets the demon's body.
  // Triggers are passed through, and no hit at all counts as not seen.
  if (!Physics::Raycast(eye, to.Normalized(), hit, to.Magnitude() + 0.5f, Physics::DefaultRaycastLayers(),
                        QueryTriggerInteraction::Ignore))
    return false;
  // The first thing hit must belong to this very demon, so one standing behind another is not in
  // sight.
  return hit.gameObject && hit.gameObject->GetComponentInParent<Gravemoor::DemonScript>() == &demon;
}

// The nearest demon hunting the player within `range` that the player can see.
Gravemoor::DemonScript* HuntingInSight(const Vector3& at, float range) {
  Gravemoor::DemonScript* nearest = nullptr;
  float best = range;
  for (Gravemoor::DemonScript* demon : FindObjectsOfType<Gravemoor::DemonScript>()) {
    bool hunting = demon->currentStatus == Gravemoor::BehoviourType::Chasing ||
                   demon->currentStatus == Gravemoor::BehoviourType::Attacking;
    float distance = (demon->transform().Position() - at).Magnitude();
    // The ray is cast last, only for a demon nearer than the best so far. A near one behind a wall
    // therefore does not hide a farther one in plain view.
    if (hunting && demon->health > 0 && distance < best && InSight(*demon)) nearest = demon, best = distance;
  }
  return nearest;
}
}  // namespace

// Uses the first medical kit carried once health is at or under `below`. It returns straight after
// TakeIntoHand, so the loop does not go on over a list that using the kit may have changed.
bool HouseRun::Heal(int below) {
  if (Game().player->Health > below || Game().inventory->isInventoryOpened) return false;
  for (GameObject* item : Game().inventory->ItemsInInventory) {
    const auto* script = item->GetComponent<Gravemoor::ItemScript>();
    if (script->itemType == Gravemoor::ItemType::MedKit) return TakeIntoHand(script->Name);
  }
  return false;
}

// Spends frames on the nearest threat and returns true, or returns false at once when there is
// none or nothing to fight it with. One call makes one attempt, so a lasting fight needs repeated
// calls.
bool HouseRun::FendOff(float range) {
  Gravemoor::HeroPlayerScript& hero = *Game().player;
  if (hero.isCaughtByEnemy) {
    Forward(false);
    Primary(true);
    Step();
    Primary(false);
    Step();
    return true;
  }
  Gravemoor::DemonScript* demon = hero.isHiding ? nullptr : HuntingInSight(Player().Position(), range);
  if (!demon) return false;
  const Gravemoor::PistolScript* pistol = Game().pistol;
  const Gravemoor::FlashLightScript* light = Game().flashlight;
  // Spare rounds count too, so an empty magazine does not rule the pistol out. It is preferred to
  // the light, which needs more than 20 in BlueBattery.
  bool shoot = pistol && pistol->isGrabbed && hero.Hand_Pistol->ActiveSelf() && pistol->AmmoInMag + pistol->AmmoTotal > 0;
  bool burn = light && light->isGrabbed && light->BlueBattery > 20;
  if (!shoot && !burn) return false;  // nothing to fight with: walk on
  Forward(false);
  // At the body's middle (a crawler's lies low), and held there until the view has eased
  // round onto it.
  Handle<Gravemoor::DemonScript> target = demon;
  auto aim = [&] { return target->transform().Position() + Vector3{0, 0.5f, 0}; };
  auto off = [&] {
    const Transform& eye = Camera::Main()->transform();
    return Vector3::Angle(eye.Forward(), aim() - eye.Position());
  };
  // Aims in rounds of two steering frames: three rounds at least, then until the view is within 2
  // degrees, and twenty at most. The handle is tested each time because the demon may be gone
  // after any stepped frame.
  for (int frame = 0; frame < 40 && target && (frame < 6 || off() > 2); frame += 2) Face(aim(), 2);
  if (!target) return true;
  if (shoot) Fire();
  else Burst(0.5f);
  return true;
}

// Looks at the object and presses the use control. True means only that the object was found and
// the press made; whether it reacted shows in what the caller checks or does next.
bool HouseRun::Use(const std::string& object) {
  GameObject* o = tw_.Find(object);
  if (!o) return false;
  Face(o->transform().Position());
  if (hands_) {
    TapAction(Gravemoor::Action::Interact);
  } else if (scheme_ == Scheme::Touch) {
    Tap({Screen::Width() * 0.5f, Screen::Height() * 0.5f});
  } else {
    tw_.Press(KeyCode::E);
    Step();
    tw_.Release(KeyCode::E);
    Step();
  }
  Wait(0.55f);  // past the half second between interactions
  return true;
}

// On touch the hold becomes a single tap through Use, and `seconds` has no effect.
bool HouseRun::HoldAt(const std::string& object, float seconds) {
  GameObject* o = tw_.Find(object);
  if (!o) return false;
  if (scheme_ == Scheme::Touch) return Use(object);
  Face(o->transform().Position());
  Primary(true);
  Wait(seconds);
  Primary(false);
  Wait(0.1f);
  return true;
}

// Opens the inventory, pages right until the HUD shows the wanted name, and uses that item. If the
// name does not turn up, the inventory is closed again and the result is false.
bool HouseRun::TakeIntoHand(const std::string& name) {
  Gravemoor::InventoryManager& inventory = *Game().inventory;
  if (hands_) {
    TapAction(Gravemoor::Action::Inventory);
  } else if (scheme_ == Scheme::Touch) {
    Press("Button_Inventory");
  } else {
    tw_.Press(KeyCode::Tab);
    Step();
    tw_.Release(KeyCode::Tab);
    Step();
  }
  if (!inventory.isInventoryOpened) return false;
  // Goes by the name on the HUD, as a player would. The limit is one press more than there are
  // items, 4 for 3 items, so a missing item cannot page for ever.
  for (size_t i = 0; i <= inventory.ItemsInInventory.size() && Game().hud->Text_Current_Object_Name->text != name; ++i) {
    Press("Button_Inventory_Right");
    Wait(0.15f);
  }
  bool found = Game().hud->Text_Current_Object_Name->text == name;
  Press(found ? "Button_Inventory_Use" : "Button_Inventory_Close");
  Wait(0.5f);
  return found;
}

// Holds the main button until the pointer lies within 4 degrees of the mark, then lets go. The
// pointer has to be showing already, so the chest is used first. After 600 frames it lets go
// anyway, and true does not promise an open lock.
bool HouseRun::PlayPadlock(const std::string& chest) {
  GameObject* pointer = tw_.Find(chest + "/Lock/Pointer");
  GameObject* mark = tw_.Find(chest + "/Lock/Mark");
  if (!pointer || !mark || !pointer->ActiveInHierarchy()) return false;
  // Euler angles above 180 are read as negative, so 350 and 10 are compared as -10 and 10, 20
  // degrees apart.
  auto roll = [](GameObject* part) {
    float r = part->transform().LocalEulerAngles().z;
    return r > 180 ? r - 360 : r;
  };
  Primary(true);
  Step();
  for (int i = 0; i < 600 && std::fabs(roll(pointer) - roll(mark)) > 4; ++i) Step();
  Primary(false);
  Wait(1.2f);  // the lid opens
  return true;
}

// Places the player directly, with the character controller off while the position is set, and
// then gives the game ten frames to settle.
void HouseRun::PutAt(float x, float y, float z) {
  Gravemoor::HeroPlayerScript& hero = *Game().player;
  hero.characterController->SetEnabled(false);
  Player().SetPosition({x, y, z});
  hero.characterController->SetEnabled(true);
  Wait(10 / 60.0f);
}

bool HouseRun::Won() const {
  GameObject* win = tw_.Find("Screens/Panel_Win");
  return win && win->ActiveSelf();
}

// An unknown name or an object without a DoorScript also gives false, the same as a shut door.
bool HouseRun::DoorOpen(const std::string& door) const {
  GameObject* o = tw_.Find(door);
  auto* script = o ? o->GetComponent<Gravemoor::DoorScript>() : nullptr;
  return script && script->isOpened;
}

// Names in inventory order, as in "Study key, Pantry key"; an empty string when nothing is
// carried.
std::string HouseRun::Carried() const {
  std::string names;
  for (GameObject* item : Game().inventory->ItemsInInventory)
    names += std::string(names.empty() ? "" : ", ") + item->GetComponent<Gravemoor::ItemScript>()->Name;
  return names;
}

// Points are (x, z) of the floor plan in tools/levels/house.py.
const std::vector<RouteStep>& HouseRoute() {
  // Built once, on the first call. In each step the && chain stops at the first move that fails,
  // and a wait joined by a comma gives a drawer or door time to open before the next move.
  static const std::vector<RouteStep> route = {
      {"the flashlight", [](HouseRun& r) {
         bool taken = r.Walk({{0.3f, -4.9f}}) && r.Use("Flashlight");
         if (taken) r.SwitchOnTheLight();
         return taken;
       }},
      {"the drawer's key", [](HouseRun& r) {
         return r.Walk({{0, -4}, {-3.2f, -4}, {-6, -6.4f}}) && r.Use("Parlour drawers/Drawer1") &&
                (r.Wait(1.2f), r.Use("Study key"));
       }},
      {"the locked study", [](HouseRun& r) {
         return r.TakeIntoHand("Study key") && r.Walk({{-3.2f, -4}, {-0.6f, -4}, {0.4f, -2.5f}, {1.1f, -2.5f}}) && r.Use("Study door") &&
                (r.Wait(1.5f), true);
       }},
      {"the padlock's note", [](HouseRun& r) {
         bool read = r.Walk({{3.4f, -2.5f}, {6.6f, -2.2f}}) && r.Use("Note on the study desk");
         r.Wait(0.5f);
         // The second use puts the note down, and it is tried only if the first one went through.
         bool putDown = read && r.Use("Note on the study desk");
         r.Wait(1.0f);  // time stands while a note is read: the closet swings open now
         return putDown;
       }},
      {"the padlocked chest", [](HouseRun& r) {
         return r.Walk({{7.6f, -3.6f}, {8.5f, -4.2f}, {8.5f, -6.3f}}) && r.Use("Padlocked chest") &&
                r.PlayPadlock("Padlocked chest") && r.Use("Pantry key");
       }},
      {"the locked pantry", [](HouseRun& r) {
         return r.TakeIntoHand("Pantry key") &&
                r.Walk({{8.5f, -4.2f}, {3.4f, -2.5f}, {0.5f, -2.5f}, {0, 1}, {0, 4}, {3, 4}, {8.6f, 4}}) &&
                r.Use("Pantry door") && (r.Wait(1.5f), true);
       }},
      {"the ladder", [](HouseRun& r) {
         return r.Walk({{11.5f, 4}, {12.2f, 4}}) && r.Use("Ladder") &&
                r.Walk({{8.6f, 4}, {3, 4}, {0, 4}, {-2.8f, 4}, {-2.8f, 1.1f}, {-6.8f, 1.1f}, {-8, 2.4f}}) &&
                r.Use("Ladder place");
       }},
      {"up to the gallery", [](HouseRun& r) { return r.Walk({{-8, 4.5f}, {-8, 6.7f}, {-3, 6.75f}}); }},
      {"the fuse box", [](HouseRun& r) { return r.Walk({{0, 6.75f}, {1.0f, 7.0f}}) && r.HoldAt("Fuse box", 3.6f); }},
      {"the pistol", [](HouseRun& r) {
         return r.Walk({{0, 4}, {1.1f, 4}}) && r.Use("Nursery door") && (r.Wait(1.0f), r.Walk({{3.5f, 4}, {5.3f, 1.9f}})) &&
                r.Use("Pistol") && r.Walk({{6.6f, 1.9f}}) && r.Use("Nursery rounds") && r.Walk({{3.6f, 1.8f}}) &&
                r.Use("Nursery medical kit");
       }},
      {"down to the cellar", [](HouseRun& r) {
         return r.Walk({{3.5f, 4}, {0, 4}, {0, 6.75f}, {-8, 6.75f}, {-8, 2.6f}, {-6.8f, 1.1f}, {-3.1f, 1.1f},
                        {-3.1f, 4}, {0, 4}, {3, 4}, {9, 6.5f}, {9, 9}, {9, 12.8f}, {9, 14.2f}, {11.6f, 14.2f}}) &&
                r.Use("Cellar rounds") && r.Walk({{9.5f, 16}, {7.2f, 17.9f}}) && r.Use("Cellar medical kit") &&
                r.Walk({{9.5f, 18.0f}});
       }},
      {"the planks", [](HouseRun& r) {
         // A plank that cannot be used ends the chain, but the wait below still runs.
         bool all = r.Use("Plank 1") && r.Use("Plank 2") && r.Use("Plank 3");
         r.Wait(2.5f);  // the boards fall and are cleared away
         return all;
       }},
      {"the gate key", [](HouseRun& r) {
         return r.Walk({{9.5f, 20.5f}, {9.5f, 22.1f}}) && r.Use("Back room cabinet/Hinge") &&
                (r.Wait(1.2f), r.Use("Gate key"));
       }},
      {"the garden gate", [](HouseRun& r) {
         // The pistol stays in hand up to the gate, the key taken out there.
         return r.Walk({{9.5f, 20}, {9.5f, 18}, {9, 14.2f}, {9, 12.8f}, {9, 9}, {9, 6.5f}, {3.5f, 6.4f}, {3.5f, 7.1f}}) &&
                r.Use("Back door/LeafLeft") && (r.Wait(1.2f), r.Walk({{3.5f, 10}, {0, 15}, {0, 19.1f}})) &&
                r.TakeIntoHand("Gate key") && r.Use("Garden gate/LeafLeft") && (r.Wait(1.5f), true);
       }},
      {"the way out", [](HouseRun& r) { return r.Walk({{0, 21}, {0, 23}}) || r.Won(); }},
  };
  return route;
}

}  // namespace GameTests
