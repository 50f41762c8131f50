// Ray casts and sphere overlaps against the Bullet world.
#include <algorithm>
#include <map>

#include "engine/physics/PhysicsSystem.h"

using namespace Platform;

namespace Engine {

namespace {
constexpr float kFarthest = 1e5f;  // "no limit" for rays, well past any level

// Gathers what a ray meets. The fraction handed back tells Bullet how far along the ray to go on
// looking: cut to each hit for nearestOnly, left at the full length when all hits are wanted.
struct RayCollector final : Filtered<btCollisionWorld::RayResultCallback> {
  struct Hit {
    float fraction;
    btVector3 normal;
    ColliderProxy* proxy;
  };
  bool nearestOnly;
  std::vector<Hit> hits;

  RayCollector(const PhysicsSystem& p, const QueryFilter& f, bool nearest) : Filtered(p, f), nearestOnly(nearest) {}
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Compound children report their index where triangles would.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderProxy* proxy = PhysicsSystem::ProxyFromChild(r.m_collisionObject, child);
    // A hit that cannot be traced to a collider is ignored and does not shorten the ray.
    if (!proxy) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hits.push_back({r.m_hitFraction, n.normalized(), proxy});
    // Bullet's hasHit() looks at this member, so it is kept up to date although the results are in
    // hits.
    m_collisionObject = r.m_collisionObject;
    if (nearestOnly) m_closestHitFraction = r.m_hitFraction;
    return m_closestHitFraction;
  }
};

struct OverlapCollector final : Filtered<btCollisionWorld::ContactResultCallback> {
  const btCollisionObject* probe;
  // Several contact points on one collider collapse into one entry.
  std::map<uint64_t, ColliderProxy*> found;  // by joining order

  OverlapCollector(const PhysicsSystem& p, const QueryFilter& f, const btCollisionObject* o) : Filtered(p, f), probe(o) {}
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // Bullet also reports points that are close but still apart; a positive distance is a gap, not
    // an overlap.
    if (cp.getDistance() > 0) return 0;
    if (ColliderProxy* p = PhysicsSystem::ProxyOfOther(probe, a, b)) found.emplace(p->id, p);
    return 0;
  }
};

// The direction must have unit length for distance and point to agree. A fraction of 0.25 on a ray
// of length 40 gives a distance of 10.
RaycastHit MakeHit(PhysicsSystem& physics, Vector3 origin, Vector3 direction, float length,
                   const RayCollector::Hit& h) {
  RaycastHit hit;
  hit.distance = h.fraction * length;
  hit.point = origin + direction * hit.distance;
  hit.normal = FromBt(h.normal);
  hit.collider = h.proxy->collider;
  hit.rigidbody = physics.AttachedRigidbody(*h.proxy->collider);
  // A collider that belongs to a body is reported under the body's object, otherwise under its
  // own.
  hit.gameObject = hit.rigidbody ? &hit.rigidbody->gameObject() : &h.proxy->collider->gameObject();
  return hit;
}
}  // namespace

// The layer test works because each object joins the broadphase with 1u << layer as its group. An
// object without a broadphase handle is not in the world and fails.
bool PhysicsSystem::Passes(const btCollisionObject* object, const QueryFilter& filter) const {
  const btBroadphaseProxy* handle = object->getBroadphaseHandle();
  if (!handle || !(uint32_t(handle->m_collisionFilterGroup) & filter.layers)) return false;
  if (!filter.triggers && (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
  if (!filter.ignoreActor) return true;
  // The user index must be read before the cast: a body's object points to a BodyProxy, any other
  // to a ColliderProxy.
  if (object->getUserIndex() != 0) return static_cast<const BodyProxy*>(object->getUserPointer())->rigidbody != filter.ignoreActor;
  return static_cast<const ColliderProxy*>(object->getUserPointer())->actor != filter.ignoreActor;
}

std::vector<RaycastHit> PhysicsSystem::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                               const QueryFilter& filter, bool nearestOnly) {
  std::vector<RaycastHit> out;
  Vector3 dir = direction.Normalized();
  // The negated test also turns away a NaN distance.
  if (dir.SqrMagnitude() == 0 || !(maxDistance > 0)) return out;
  SyncIfStale();
  float length = std::min(maxDistance, kFarthest);
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
  RayCollector collector(*this, filter, nearestOnly);
  dynamics_->rayTest(from, to, collector);
  auto& hits = collector.hits;
  // Bullet reports hits in no useful order. The sort must come before the loop below, which keeps
  // the first hit of each collider and so its nearest.
  std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.fraction < b.fraction; });
  // One hit per collider (a mesh reports every face the ray crosses), nearest first.
  std::vector<ColliderProxy*> seen;
  for (auto& h : hits) {
    if (std::find(seen.begin(), seen.end(), h.proxy) != seen.end()) continue;
    seen.push_back(h.proxy);
    out.push_back(MakeHit(*this, origin, dir, length, h));
    if (nearestOnly) break;
  }
  return out;
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(Vector3 center, float radius, const QueryFilter& filter,
                                                    bool firstOnly) {
  SyncIfStale();
  // The lower limit keeps a zero or negative radius usable as a tiny sphere.
  btSphereShape sphere(std::max(radius, 1e-4f));
  // The probe lives only for this call and is not added to the world; contactTest needs just its
  // shape and placement.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCollector collector(*this, filter, &probe);
  dynamics_->contactTest(&probe, collector);
  std::vector<Collider*> out;
  for (auto& [id, p] : collector.found) {
    out.push_back(p->collider);
    // The first entry is the collider with the lowest id, not the one nearest to the centre.
    if (firstOnly) break;
  }
  return out;
}

}  // namespace Engine
