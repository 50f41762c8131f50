// The character controller's Move: out of any overlap first, then up by the step offset,
// across with collide-and-slide, and down again onto the ground. A step that lands the
// capsule higher on a slope steeper than the limit is taken back, so steep slopes stop it.
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/World.h"

using namespace Platform;

namespace Engine {

namespace {
constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;

struct SweepHit {
  bool hit = false;
  float fraction = 1;
  btVector3 point, normal;
  ColliderProxy* proxy = nullptr;
  btVector3 direction{0, 0, 0};  // of the pass that met it
  float length = 0;
};

struct SweepCollector final : Filtered<btCollisionWorld::ConvexResultCallback> {
  btVector3 direction;
  SweepHit best;

  SweepCollector(const PhysicsSystem& p, const QueryFilter& f, btVector3 dir) : Filtered(p, f), direction(dir) {}
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Surfaces we move along or away from do not stop us.
    if (n.dot(direction) >= -1e-4f || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderProxy* proxy = PhysicsSystem::ProxyFromChild(r.m_hitCollisionObject, child);
    if (!proxy) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    best = {true, r.m_hitFraction, r.m_hitPointLocal, n.normalized(), proxy};
    return r.m_hitFraction;
  }
};

struct PenetrationCollector final : Filtered<btCollisionWorld::ContactResultCallback> {
  const btCollisionObject* self;
  btVector3 push{0, 0, 0};
  float deepest = 0;

  PenetrationCollector(const PhysicsSystem& p, const QueryFilter& f, const btCollisionObject* s) : Filtered(p, f), self(s) {}
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    float depth = -cp.getDistance();
    if (depth <= deepest) return 0;
    deepest = depth;
    // The normal points from B to A.
    push = cp.m_normalWorldOnB * (a->getCollisionObject() == self ? depth : -depth);
    return 0;
  }
};

enum class Pass { Up, Side, Down };

class Mover {
 public:
  Mover(PhysicsSystem& physics, ColliderProxy& proxy, const CharacterController& cc)
      : physics_(physics), proxy_(proxy), cc_(cc),
        shape_(static_cast<btConvexShape*>(proxy.shape.shape.get())),
        minFloorY_(std::cos(std::clamp(cc.slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad)),
        skin_(std::max(cc.skinWidth, 1e-4f)) {
    filter_.layers = physics.CollisionMask(proxy.layer);
    filter_.triggers = false;
    filter_.ignoreActor = &cc;
  }

  btVector3 Recover(btVector3 pos) {
    btCollisionObject& self = *proxy_.object;
    bool grounded = false;  // something below has pushed it up
    for (int i = 0; i < kRecoverIterations; ++i) {
      self.setWorldTransform(btTransform(btQuaternion::getIdentity(), pos));
      PenetrationCollector collector(physics_, filter_, &self);
      physics_.Bullet().contactTest(&self, collector);
      if (collector.deepest < 1e-4f) break;
      grounded = grounded || collector.push.y() > 0;
      // Caught between floor and ceiling (grown under a low one), it keeps its feet on the
      // floor and its head in the ceiling rather than sinking into the ground.
      if (grounded && collector.push.y() < 0) collector.push.setY(0);
      if (collector.push.length2() < 1e-8f) break;
      pos += collector.push;
    }
    return pos;
  }

  // Up by the step, across, then down by the step and the fall.
  btVector3 Run(btVector3 pos, btVector3 horizontal, float vertical, float step) {
    hits_.clear();
    flags_ = CollisionFlags::None;
    landedSteep_ = false;
    float startY = pos.y();
    stepTop_ = startY - std::max(cc_.height * 0.5f, cc_.radius) + step;
    pos = Slide(pos, btVector3(0, step + std::max(vertical, 0.0f), 0), Pass::Up);
    float lifted = pos.y() - startY;
    pos = Slide(pos, horizontal, Pass::Side);
    float down = std::max(0.0f, lifted - std::max(vertical, 0.0f)) + std::max(-vertical, 0.0f);
    return Slide(pos, btVector3(0, -down, 0), Pass::Down);
  }

  bool LandedSteep() const { return landedSteep_; }
  CollisionFlags Flags() const { return flags_; }
  const std::vector<SweepHit>& Hits() const { return hits_; }

 private:
  PhysicsSystem& physics_;
  ColliderProxy& proxy_;
  const CharacterController& cc_;
  btConvexShape* shape_;
  QueryFilter filter_;
  float minFloorY_, skin_;
  float stepTop_ = 0;  // the highest edge this move may stand on
  std::vector<SweepHit> hits_;
  CollisionFlags flags_ = CollisionFlags::None;
  bool landedSteep_ = false;

  SweepHit Sweep(btVector3 from, btVector3 to) {
    SweepCollector collector(physics_, filter_, (to - from).normalized());
    btQuaternion upright = btQuaternion::getIdentity();
    physics_.Bullet().convexSweepTest(shape_, btTransform(upright, from), btTransform(upright, to), collector, 0);
    return collector.best;
  }

  btVector3 Slide(btVector3 pos, btVector3 move, Pass pass) {
    for (int i = 0; i < kSlideIterations && move.length2() > 1e-12f; ++i) {
      float length = move.length();
      btVector3 dir = move / length;
      // Reaching one skin further finds what we already stand against.
      float reach = length + skin_;
      SweepHit hit = Sweep(pos, pos + dir * reach);
      if (!hit.hit) return pos + move;
      // Stop one skin short of the contact, backing off if we started closer than that, so
      // the capsule always rests the same skin away from what holds it.
      float travel = std::clamp(hit.fraction * reach - skin_, -skin_, length);
      pos += dir * travel;
      hit.direction = dir, hit.length = length;
      btVector3 n = pass == Pass::Up ? hit.normal : Surface(hit, pos, pass);
      bool floor = n.y() >= minFloorY_;
      Record(hit, pass, floor);
      if (pass == Pass::Up || (pass == Pass::Down && floor)) break;
      if (pass == Pass::Side && !floor) {
        // A wall or a steep slope: slide along it without climbing it.
        n.setY(0);
        if (n.length2() < 1e-8f) break;
        n.normalize();
      }
      move = dir * (length - travel);
      move -= n * move.dot(n);
    }
    return pos;
  }

  // A rounded capsule meets edges at a slant, so the sweep's normal cannot tell a ledge from
  // a slope. The face just under the contact, on our side of it, can: a floor or a slope
  // answers, an edge or a wall has nothing there.
  bool FaceUnder(const SweepHit& hit, btVector3 centre, btVector3& normal) {
    btVector3 toward = centre - hit.point;
    toward.setY(0);
    btVector3 at = hit.point + (toward.length2() > 1e-8f ? toward.normalized() * 0.05f : btVector3(0, 0, 0));
    btVector3 from = at + btVector3(0, 0.2f, 0), to = at - btVector3(0, 0.2f, 0);
    Filtered<btCollisionWorld::ClosestRayResultCallback> ray(physics_, filter_, from, to);
    physics_.Bullet().rayTest(from, to, ray);
    if (!ray.hasHit()) return false;
    normal = ray.m_hitNormalWorld.normalized();
    return true;
  }

  // The normal that decides how we go on: the face under the contact when there is one.
  btVector3 Surface(const SweepHit& hit, btVector3 centre, Pass pass) {
    btVector3 face;
    if (FaceUnder(hit, centre, face)) return face;
    // Landing on an edge no higher than the step is standing on it.
    if (pass == Pass::Down) return hit.point.y() <= stepTop_ + 1e-3f ? btVector3(0, 1, 0) : hit.normal;
    btVector3 wall = hit.normal;  // across: an edge with no face under it stops us like a wall
    wall.setY(std::min(wall.y(), minFloorY_ - 0.01f));
    return wall.normalized();
  }

  void Record(const SweepHit& hit, Pass pass, bool floor) {
    if (pass == Pass::Down) {
      flags_ = flags_ | CollisionFlags::Below;
      landedSteep_ = !floor;
    } else if (pass == Pass::Up || hit.normal.y() < -0.7f) {
      flags_ = flags_ | CollisionFlags::Above;
    } else {
      flags_ = flags_ | (hit.normal.y() > 0.7f ? CollisionFlags::Below : CollisionFlags::Sides);
    }
    for (const SweepHit& h : hits_)
      if (h.proxy == hit.proxy) return;
    hits_.push_back(hit);
  }
};
}  // namespace

CollisionFlags PhysicsSystem::Move(CharacterController& cc, Vector3 motion, std::vector<ControllerColliderHit>& hits) {
  FrameProfile::Scope scope(world_.Profile(), FrameProfile::Controller);
  ColliderProxy* proxy = ProxyOf(cc);
  if (!proxy || motion.Magnitude() < cc.minMoveDistance) return cc.Flags();
  SyncIfStale();
  SyncCollider(*proxy);  // height and centre may have changed this frame
  Transform& t = cc.transform();
  btVector3 offset = proxy->shape.offset.getOrigin();
  Mover stepped(*this, *proxy, cc), flat(*this, *proxy, cc);
  btVector3 start = stepped.Recover(ToBt(t.Position()) + offset);
  btVector3 horizontal(motion.x, 0, motion.z);
  bool stepping = cc.IsGrounded() && cc.stepOffset > 0 && horizontal.length2() > 1e-12f;
  btVector3 end = stepped.Run(start, horizontal, motion.y, stepping ? cc.stepOffset : 0);
  Mover* mover = &stepped;
  auto across = [&](btVector3 p) { return btVector3(p.x() - start.x(), 0, p.z() - start.z()).length(); };
  // The lifted capsule may meet what the flat one passes under (a lintel just above the
  // head), and a step may land on a slope too steep to stand on: then walk without stepping.
  bool blocked = across(end) < horizontal.length() - 1e-4f;
  if (stepping && ((stepped.LandedSteep() && end.y() > start.y() + 1e-3f) || blocked)) {
    btVector3 alternative = flat.Run(start, horizontal, motion.y, 0);
    if (stepped.LandedSteep() || across(alternative) > across(end) + 1e-4f) end = alternative, mover = &flat;
  }
  t.SetPosition(FromBt(end - offset));
  MarkMoved(*proxy);
  // What the player carries (its sphere, say) moves with it at once.
  for (Collider* c : cc.GetComponentsInChildren<Collider>())
    if (ColliderProxy* p = ProxyOf(*c)) SyncCollider(*p);
  for (const SweepHit& h : mover->Hits()) {
    ControllerColliderHit hit;
    hit.controller = &cc;
    hit.collider = h.proxy->collider;
    hit.point = FromBt(h.point);
    hit.normal = FromBt(h.normal);
    hit.moveDirection = FromBt(h.direction);
    hit.moveLength = h.length;
    hits.push_back(hit);
  }
  return mover->Flags();
}

}  // namespace Engine
