/*
 * Each late tick turns the hands part of the way to the aim, then moves them.
 */
#include "player/FPSHandRotator.h"

#include <algorithm>

using namespace Platform;

namespace Gravemoor {

void FPSHandRotator::LateUpdate() {
  if (!target || !positionTarget) return;
  Transform& hands = transform();
  Quaternion aim = Quaternion::LookRotation(target->Position() - hands.Position(), Vector3::Up());
  // At speed 2.5, a 0.02 s frame covers 5% of the turn.
  hands.SetRotation(Quaternion::Slerp(hands.Rotation(), aim, std::min(1.0f, speed * Time::DeltaTime())));
  hands.SetPosition(positionTarget->Position());
}

}  // namespace Gravemoor
