// A player's way through Gravemoor House: walking from point to point of the floor plan,
// turning to the thing to use and pressing E, holding the button at the fuse box, playing
// the padlock, taking keys from the inventory into the hand. Each step of the route is a
// named move that does what it can and says whether it got there, so a route with a step
// left out plays on as far as the house lets it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Scene.h"
#include "testkit/TestWorld.h"

namespace GameTests {

// What the player's hands do on a device: walk forward, turn the view, press an action.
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

// W, E, Tab and the mouse's left button; the view set where the player would turn it.
class KeyboardHands : public Hands {
 public:
  explicit KeyboardHands(TestKit::TestWorld& tw) : tw_(tw) {}
  void Walk(bool forward) override;
  void Steer(float yaw, float pitch) override;
  void Face(float yaw, float pitch) override;
  void Hold(std::string_view action, bool down) override;
  void Press(const std::string& widget) override;  // a click of the mouse

 private:
  TestKit::TestWorld& tw_;
};

class HouseRun {
 public:
  explicit HouseRun(TestKit::TestWorld& tw) : tw_(tw), keyboard_(tw), hands_(&keyboard_) {}
  // Plays with these hands from now on (the keyboard's until then).
  void Use(Hands& hands) { hands_ = &hands; }

  // Walks through the points in turn; false where the player stops short of one.
  bool Walk(std::vector<std::pair<float, float>> points, int maxFramesEach = 900);
  // Turns the view to an object (by name or path) and presses E; false without it.
  bool Use(const std::string& object);
  // Turns to an object and holds the left button for `seconds`.
  bool HoldAt(const std::string& object, float seconds);
  // Tab, turns the inventory to `name` and takes it into the hand; false if not carried.
  bool TakeIntoHand(const std::string& name);
  // Holds the button and lets go as the padlock's needle passes its mark.
  bool PlayPadlock(const std::string& chest);
  // Puts the player down at a point of the floor plan (the way a start does).
  void PutAt(float x, float y, float z);

  Platform::Transform& Player() const;
  bool Won() const;
  bool DoorOpen(const std::string& door) const;
  std::string Carried() const;

  TestKit::TestWorld& tw() { return tw_; }

 private:
  void Face(const Platform::Vector3& target);
  bool WalkTo(float x, float z, int maxFrames);
  void Tap(std::string_view action);

  TestKit::TestWorld& tw_;
  KeyboardHands keyboard_;
  Hands* hands_;
};

struct RouteStep {
  const char* name;
  std::function<bool(HouseRun&)> play;
};

// The route from the hall through the gate, in the order a player walks it.
const std::vector<RouteStep>& HouseRoute();

}  // namespace GameTests
