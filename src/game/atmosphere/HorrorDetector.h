// Turns the nearness of horror into atmosphere. Once a second it finds the nearest
// HorrorItem (measured from the detector's own place) and sets the breathing and rattling
// loops to 1 at the item, falling to 0 at PlayerRange. Within two thirds of PlayerRange it
// also shakes the ShakableObjects and flickers the FlickableObjects around the player
// (within PlayerRangeForShake of the player, each with a chance of one half), at most every
// ShakeTimePeriod and FlickerTimePeriod seconds. With no horror item left the loops keep
// their last volumes.
//
// Level authors set: audioSourceBreathing and audioSourceShakingObjects (looping sources,
// playing from the start), PlayerRange, PlayerRangeForShake, ShakeTimePeriod,
// FlickerTimePeriod. The level needs a HeroPlayerScript.
#pragma once

#include <vector>

#include "platform/Scene.h"
#include "platform/Sound.h"

namespace Gravemoor {

class HorrorDetector : public Platform::Behaviour {
 public:
  float LastTimePlayerCheck = 0;
  float LastPeriodPlayerCheck = 1;
  float Distance = 0;
  float PlayerRange = 20;
  float PlayerRangeForShake = 20;
  Platform::Handle<Platform::AudioSource> audioSourceBreathing;
  Platform::Handle<Platform::AudioSource> audioSourceShakingObjects;
  std::vector<Platform::Handle<Platform::GameObject>> shakableObjects;
  std::vector<Platform::Handle<Platform::GameObject>> flickableObjects;
  float LastShakeTime = 0;
  float LastFlickerTime = 0;
  float ShakeTimePeriod = 4;
  float FlickerTimePeriod = 1;

  void Start() override;
  void Update() override;

  void MakeFeelForPlayer();
  void ShakeTheObjectsAroundPlayer();

  static void Reflect(Platform::TypeBuilder<HorrorDetector>& t) {
    using H = HorrorDetector;
    t.Field("LastTimePlayerCheck", &H::LastTimePlayerCheck).State()
        .Field("LastPeriodPlayerCheck", &H::LastPeriodPlayerCheck).State()
        .Field("Distance", &H::Distance).State()
        .Field("PlayerRange", &H::PlayerRange).Range(0.01, 10000)
        .Field("PlayerRangeForShake", &H::PlayerRangeForShake).Range(0, 10000)
        .Field("audioSourceBreathing", &H::audioSourceBreathing).Required()
        .Field("audioSourceShakingObjects", &H::audioSourceShakingObjects).Required()
        .Field("shakableObjects", &H::shakableObjects).State()
        .Field("flickableObjects", &H::flickableObjects).State()
        .Field("LastShakeTime", &H::LastShakeTime).State()
        .Field("LastFlickerTime", &H::LastFlickerTime).State()
        .Field("ShakeTimePeriod", &H::ShakeTimePeriod).Range(0, 3600)
        .Field("FlickerTimePeriod", &H::FlickerTimePeriod).Range(0, 3600);
  }
};

}  // namespace Gravemoor
