/*
 * Casts one ray from the listener towards the source and reports whether any hit along it counts
 * as a wall.
 */
#include "engine/sound/Occlusion.h"

#include "engine/physics/PhysicsSystem.h"

namespace Engine {

using Platform::GameObject;

namespace {

// Geometry this close to the source counts as what it stands on or in, not as a wall.
constexpr float kSourceClearance = 0.25f;

// True if either object is the other or one of its ancestors; siblings under a common parent do
// not match.
bool SameBranch(const GameObject& a, const GameObject& b) {
  auto above = [](const GameObject& low, const GameObject& high) {
    for (const Platform::Transform* t = &low.transform(); t; t = t->Parent())
      if (&t->gameObject() == &high) return true;
    return false;
  };
  return above(a, b) || above(b, a);
}

bool Blocks(PhysicsSystem& physics, const Platform::RaycastHit& hit, const GameObject& sourceObject) {
  const ColliderProxy* proxy = physics.ProxyOf(*hit.collider);
  // Characters do not muffle sounds, nor do colliders without a proxy.
  if (!proxy || proxy->role == ColliderProxy::Role::Controller) return false;
  if (hit.rigidbody && !hit.rigidbody->isKinematic) return false;
  return !SameBranch(hit.collider->gameObject(), sourceObject);
}

}  // namespace

bool Occluded(PhysicsSystem& physics, Platform::Vector3 listener, const Platform::AudioSource& source) {
  Platform::Vector3 to = source.transform().Position() - listener;
  // The ray stops short of the source: at 3 units away it is 2.75 long, and within 0.25 nothing
  // can occlude.
  float length = to.Magnitude() - kSourceClearance;
  if (length <= 0) return false;
  QueryFilter filter;
  filter.layers = Platform::Physics::DefaultRaycastLayers().bits;
  filter.triggers = false;
  for (const Platform::RaycastHit& hit : physics.Raycast(listener, to, length, filter, false))
    if (Blocks(physics, hit, source.gameObject())) return true;
  return false;
}

}  // namespace Engine
