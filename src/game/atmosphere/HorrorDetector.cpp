/*
 * Update measures the distance to the nearest HorrorItem at intervals and stores it in Distance,
 * from which the two following steps set the loop volumes and decide whether to disturb props.
 * Props are found through their colliders, so one without a collider is never picked.
 */
#include "atmosphere/HorrorDetector.h"

#include <algorithm>

#include "atmosphere/FlickableObject.h"
#include "atmosphere/HorrorItem.h"
#include "atmosphere/ShakableObject.h"
#include "core/GameContext.h"
#include "core/Requirements.h"
#include "platform/Physics.h"
#include "player/HeroPlayerScript.h"

namespace Gravemoor {

namespace {

// The objects of the colliders around `centre` that carry a T, in the order found; an
// object with two such colliders is listed twice.
template <class T>
std::vector<Platform::Handle<Platform::GameObject>> Around(Platform::Vector3 centre, float radius) {
  std::vector<Platform::Handle<Platform::GameObject>> found;
  for (Platform::Collider* c : Platform::Physics::OverlapSphere(centre, radius))
    if (c->GetComponent<T>()) found.push_back(&c->gameObject());
  return found;
}

// Each with a chance of one half.
template <class T>
void ActOnHalf(const std::vector<Platform::Handle<Platform::GameObject>>& objects, void (T::*act)()) {
  // The integer range excludes its upper bound, so the draw is 0 or 1. The handle and the
  // component are checked again before the call, since the list holds objects rather than
  // components.
  for (const auto& o : objects)
    if (Platform::Random::Range(0, 2) == 0)
      if (T* c = o ? o->GetComponent<T>() : nullptr) (c->*act)();
}

}  // namespace

void HorrorDetector::Start() {
  Require(*this);
}

void HorrorDetector::Update() {
  float now = Platform::Time::Clock();
  // The scene-wide search below is costly, so it runs once per period and not every frame.
  if (now < LastTimePlayerCheck + LastPeriodPlayerCheck) return;
  LastTimePlayerCheck = now;
  Platform::Vector3 here = transform().Position();
  auto items = Platform::FindObjectsOfType<HorrorItem>();
  auto nearest = std::min_element(items.begin(), items.end(), [&](HorrorItem* a, HorrorItem* b) {
    return Platform::Vector3::Distance(here, a->transform().Position()) <
           Platform::Vector3::Distance(here, b->transform().Position());
  });
  // An empty list makes min_element return end, which must not be dereferenced.
  if (nearest == items.end()) return;
  // Must be set before the next two calls, which both read it.
  Distance = Platform::Vector3::Distance(here, (*nearest)->transform().Position());
  MakeFeelForPlayer();
  ShakeTheObjectsAroundPlayer();
}

void HorrorDetector::MakeFeelForPlayer() {
  // With PlayerRange 20, a Distance of 5 gives 15 / 20 = 0.75; beyond the range the volume is 0
  // rather than negative.
  float volume = Distance <= PlayerRange ? (PlayerRange - Distance) / PlayerRange : 0;
  if (audioSourceBreathing) audioSourceBreathing->volume = volume;
  if (audioSourceShakingObjects) audioSourceShakingObjects->volume = volume;
}

void HorrorDetector::ShakeTheObjectsAroundPlayer() {
  // With PlayerRange 20 the limit is about 13.3. Distance is taken from the detector, while the
  // search below is centred on the player.
  if (Distance > PlayerRange / 1.5f || !Game().player) return;
  float now = Platform::Time::Clock();
  Platform::Vector3 player = Game().player->transform().Position();
  // This is reached only on a check, so a period shorter than the check interval has no further
  // effect.
  if (now >= LastShakeTime + ShakeTimePeriod) {
    LastShakeTime = now;
    shakableObjects = Around<ShakableObject>(player, PlayerRangeForShake);
    ActOnHalf(shakableObjects, &ShakableObject::Shake);
  }
  if (now >= LastFlickerTime + FlickerTimePeriod) {
    LastFlickerTime = now;
    flickableObjects = Around<FlickableObject>(player, PlayerRangeForShake);
    ActOnHalf(flickableObjects, &FlickableObject::FlickerNow);
  }
}

}  // namespace Gravemoor
