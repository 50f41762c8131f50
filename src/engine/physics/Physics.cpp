// The Physics functions: queries and world settings.
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/World.h"

using namespace Platform;
using Engine::FromBt;
using Engine::PhysicsSystem;
using Engine::ToBt;

namespace {
// Settles the trigger choice up front: QueryTriggers turns UseGlobal into the project's own
// setting, so the queries below receive a plain yes or no along with the layer bits.
Engine::QueryFilter Filter(const PhysicsSystem& physics, LayerMask mask, QueryTriggerInteraction triggers) {
  Engine::QueryFilter f;
  f.layers = mask.bits;
  f.triggers = physics.QueryTriggers(triggers);
  return f;
}

// Without a current physics service the list comes back empty, so callers see a miss rather than a
// failure.
std::vector<RaycastHit> Cast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                             QueryTriggerInteraction triggers, bool nearestOnly) {
  PhysicsSystem* physics = Engine::World::CurrentService<PhysicsSystem>();
  if (!physics) return {};
  return physics->Raycast(origin, direction, maxDistance, Filter(*physics, mask, triggers), nearestOnly);
}

std::vector<Collider*> Overlap(Vector3 center, float radius, LayerMask mask, QueryTriggerInteraction triggers,
                               bool firstOnly) {
  PhysicsSystem* physics = Engine::World::CurrentService<PhysicsSystem>();
  if (!physics) return {};
  return physics->OverlapSphere(center, radius, Filter(*physics, mask, triggers), firstOnly);
}
}  // namespace

namespace Platform {
namespace Physics {

// Clears the bit of the first layer with that name: found at index 2, the mask is ~(1u << 2), or
// 0xFFFFFFFB. If no layer has the name, all layers stay in.
LayerMask DefaultRaycastLayers() {
  const auto& layers = Engine::World::Current().GetProject().layers;
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == "Ignore Raycast") return LayerMask{~(1u << i)};
  return AllLayers;
}

// Writes `hit` only on success; after a miss the caller's value stands as it was.
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask layerMask,
             QueryTriggerInteraction triggers) {
  auto hits = Cast(origin, direction, maxDistance, layerMask, triggers, true);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layerMask,
             QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

// Hits come in the order PhysicsSystem::Raycast returns them; nothing is sorted here.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask layerMask,
                                   QueryTriggerInteraction triggers) {
  return Cast(ray.origin, ray.direction, maxDistance, layerMask, triggers, false);
}

std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask layerMask,
                                     QueryTriggerInteraction triggers) {
  return Overlap(center, radius, layerMask, triggers, false);
}

// Passes firstOnly as true because the answer depends only on whether the list is empty.
bool CheckSphere(Vector3 center, float radius, LayerMask layerMask, QueryTriggerInteraction triggers) {
  return !Overlap(center, radius, layerMask, triggers, true).empty();
}

}  // namespace Physics
}  // namespace Platform
