// A player's way through Gravemoor House, played by injected input on either control scheme:
// on the desktop W, the mouse, E, Tab and the mouse buttons; under touch the stick, drags on
// the look pad, taps on the things to use and on the HUD's buttons. Each step of the route
// is a named move that does what it can and says whether it got there, so a route with a
// step left out plays on as far as the house lets it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Scene.h"
#include "testkit/TestWorld.h"

namespace GameTests {

enum class Scheme { Desktop, Touch };

// Other hands than the scheme's own (a game controller's): walk forward, turn the view, press
// an action.
class Hands {
 public:
  virtual ~Hands() = default;
  virtual void Walk(bool forward) = 0;
  // Turns the view toward these angles (degrees) from the coming frame on.
  virtual void Steer(float yaw, float pitch) = 0;
  // Turns the view to these angles and lets it settle.
  virtual void Face(float yaw, float pitch) = 0;
  virtual void Hold(std::string_view action, bool down) = 0;
  // Presses a widget of the HUD (found by name or path).
  virtual void Press(const std::string& widget) = 0;
};

class HouseRun {
 public:
  explicit HouseRun(TestKit::TestWorld& tw, Scheme scheme = Scheme::Desktop) : tw_(tw), scheme_(scheme) {}
  // Plays with these hands from now on (the scheme's until then).
  void Use(Hands& hands) { hands_ = &hands; }

  // Walks through the points in turn; false where the player stops short of one.
  bool Walk(std::vector<std::pair<float, float>> points, int maxFramesEach = 900);
  // Turns the view to an object (by name or path) and uses it (E, or a tap on it); false
  // without it.
  bool Use(const std::string& object);
  // Turns to an object and holds the repair for `seconds` (under touch a tap repairs).
  bool HoldAt(const std::string& object, float seconds);
  // Opens the inventory, turns it to `name` and takes it into the hand; false if not carried.
  bool TakeIntoHand(const std::string& name);
  // Holds the button and lets go as the padlock's needle passes its mark.
  bool PlayPadlock(const std::string& chest);
  // Turns the view toward a point, by the mouse or drags on the look pad, over `frames`.
  void Face(const Platform::Vector3& target, int frames = 20);
  // One press of a widget (by name or path): a click, or a tap under touch.
  void Press(const std::string& widget);
  // The left button, or a finger at the middle of the screen, down or up.
  void Primary(bool down);
  // The primary button (a mouse button, or the HUD's fire button) pressed once.
  void Fire();
  // Puts the player down at a point of the floor plan (the way a start does).
  void PutAt(float x, float y, float z);
  // Runs frames while something else happens (the demons move, a door swings).
  void Wait(float seconds);

  // What a player does when a demon comes for them: tears free of its grip by tapping, and
  // shoots it with the pistol in hand (else burns it with the flashlight's burst) while it
  // hunts within `range` metres. True when it acted this frame.
  bool FendOff(float range = 7);
  // A medical kit carried, used from the inventory once health is at `below` or under.
  bool Heal(int below = 60);
  // The flashlight switched on (F, or its button).
  void SwitchOnTheLight();
  // Holds the ultraviolet burst for `seconds`.
  void Burst(float seconds);

  // Called every frame the route steps, before the step: where the test defends the player.
  std::function<void(HouseRun&)> onFrame;

  Platform::Transform& Player() const;
  bool Won() const;
  bool DoorOpen(const std::string& door) const;
  std::string Carried() const;
  Scheme scheme() const { return scheme_; }

  TestKit::TestWorld& tw() { return tw_; }
  // One frame of the route.
  void Step();

 private:
  bool WalkTo(float x, float z, int maxFrames);
  // Turns the view by this much this frame (degrees right and down).
  void Turn(float right, float down);
  void Steer(float heading, float pitch, float maxPerFrame);
  void Forward(bool on);
  void Tap(Platform::Vector2 at);
  void LiftLookFinger();

  // Presses an action with the other hands: down for a frame, then up.
  void TapAction(std::string_view action);

  TestKit::TestWorld& tw_;
  Scheme scheme_;
  Hands* hands_ = nullptr;
  bool walking_ = false;
  bool lookFingerDown_ = false;
  Platform::Vector2 lookFinger_;
  Platform::Vector2 stick_;
};

struct RouteStep {
  const char* name;
  std::function<bool(HouseRun&)> play;
};

// The route from the hall through the gate, in the order a player walks it.
const std::vector<RouteStep>& HouseRoute();

}  // namespace GameTests
