/*
 * Keeps a Bullet world in step with the scene's colliders and rigid bodies, and reports when
 * triggers start and stop touching things. Enabling a component gives it a proxy; Sync compares
 * the proxies with their components and rebuilds or moves what differs. FixedStep depends on its
 * order: scene into Bullet, simulation, bodies back into transforms, then the trigger pass, which
 * skips pairs that the earlier stages did not mark as moved. Keys hashed from transform versions
 * tell the game's moves from poses written here, so writing a body's transform must also store its
 * new key.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/scene/EngineAccess.h"
#include "engine/scene/World.h"

using namespace Platform;

namespace Engine {

namespace {
constexpr int kBodyTag = 1;  // user index of a rigid body's Bullet object; colliders use 0

// In the step, triggers (tested on their own after it) and things that stand still spend no
// narrow phase. Outside it, in the trigger pass and the queries, every pair asked about is
// tested: Bullet's box-box and sphere-box algorithms make no contact for a pair refused here.
class Dispatcher final : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  // Raised by FixedStep only around stepSimulation. Left raised, it would make the trigger pass
  // find nothing through contactPairTest, since a pair with a trigger in it is refused.
  bool stepping = false;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (!stepping) return true;
    if ((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
    return btCollisionDispatcher::needsCollision(a, b);
  }
};

// Whether a Bullet object can ever move: bodies, controllers and whatever a body or a
// controller carries.
bool CanMove(const btCollisionObject* object) {
  // The tag must be tested before the cast: a body's user pointer is a BodyProxy, other objects
  // carry a ColliderProxy. Bullet asks this while pairing, so `actor` has to be set before the
  // object joins the world.
  return object->getUserIndex() == kBodyTag || static_cast<const ColliderProxy*>(object->getUserPointer())->actor;
}

// Two things that never move never meet: a pile of static colliders at one spot costs no
// broadphase pairs (they would grow with the square of their number).
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    // Both sides must accept each other. The group is one layer bit and the mask that layer's row
    // of the collision matrix, so a row set on one side only refuses the pair.
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
      return false;
    return CanMove(static_cast<const btCollisionObject*>(a->m_clientObject)) ||
           CanMove(static_cast<const btCollisionObject*>(b->m_clientObject));
  }
};

// Changes whenever a transform on the way from `t` up to (not including) `stop` changes.
uint64_t ChainKey(const Transform* t, const Transform* stop) {
  // The address is mixed in along with the version, so moving under another parent changes the key
  // even when the version numbers happen to match. A null `stop` walks to the root; a `t` equal to
  // `stop` gives this starting value unchanged.
  uint64_t h = 1469598103934665603ull;
  for (; t && t != stop; t = t->Parent()) {
    h = (h ^ uint64_t(reinterpret_cast<uintptr_t>(t))) * 1099511628211ull;
    h = (h ^ t->Version()) * 1099511628211ull;
  }
  return h;
}

btTransform PoseOf(const Transform& t) { return btTransform(ToBt(t.Rotation()), ToBt(t.Position())); }

// Bullet scales speed by (1 - damping)^dt, so this form makes it fall as e^(-drag * t). Drag 1
// gives about 0.63, the share lost in one second; negative drag counts as 0.
float Damping(float drag) { return 1 - std::exp(-std::max(0.0f, drag)); }

// Points where a trigger meets another object, mapped back to colliders.
struct TouchCollector final : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* trigger;
  std::vector<ColliderProxy*> touched;
  explicit TouchCollector(const btCollisionObject* t) : trigger(t) {}
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // Bullet also reports points that are near but still apart; a positive distance is such a gap.
    // Exactly 0 counts as touching. One collider may be added several times, which the keyed map
    // in UpdateTriggers absorbs.
    if (cp.getDistance() > 0) return 0;
    if (ColliderProxy* p = PhysicsSystem::ProxyOfOther(trigger, a, b)) touched.push_back(p);
    return 0;
  }
};

// Calls `visit` with each collider of a Bullet object, its shape and its world placement: the
// parts of a body, or the object's own collider.
template <class Visit>
void ForEachPart(const btCollisionObject* object, Visit&& visit) {
  // Must agree with the forms RebuildCompound gives a body: a compound, or the bare shape of a
  // single centred part. In the bare form the collider is found through the shape, because the
  // body's own user pointer leads to its BodyProxy.
  if (object->getUserIndex() != kBodyTag) {
    visit(static_cast<ColliderProxy*>(object->getUserPointer()), *object->getCollisionShape(),
          object->getWorldTransform());
    return;
  }
  if (!object->getCollisionShape()->isCompound()) {
    visit(static_cast<ColliderProxy*>(object->getCollisionShape()->getUserPointer()), *object->getCollisionShape(),
          object->getWorldTransform());
    return;
  }
  auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
  for (int i = 0; i < compound->getNumChildShapes(); ++i) {
    const btCollisionShape& shape = *compound->getChildShape(i);
    visit(static_cast<ColliderProxy*>(shape.getUserPointer()), shape,
          object->getWorldTransform() * compound->getChildTransform(i));
  }
}

// Proxies are kept in joining order, so by growing id.
template <class Proxy>
void EraseById(std::vector<std::unique_ptr<Proxy>>& list, uint64_t id) {
  // Erasing destroys the proxy, so whatever still points at it has to be cleared before the call.
  // An unknown id changes nothing.
  auto it = std::lower_bound(list.begin(), list.end(), id, [](const auto& p, uint64_t v) { return p->id < v; });
  if (it != list.end() && (*it)->id == id) list.erase(it);
}

// Uses the last freed slot again before growing the list. Callers read slot 0 as "not in the
// world", so the list needs a null entry at index 0 before the first take.
template <class Proxy>
uint32_t TakeSlot(std::vector<Proxy*>& slots, std::vector<uint32_t>& free, Proxy* proxy) {
  if (free.empty()) {
    slots.push_back(proxy);
    return uint32_t(slots.size() - 1);
  }
  uint32_t slot = free.back();
  free.pop_back();
  slots[slot] = proxy;
  return slot;
}

// `slot` is the component's own field. It is pushed before being zeroed, and the zero is what
// later enable, disable and delivery checks read.
template <class Proxy>
void GiveBack(std::vector<Proxy*>& slots, std::vector<uint32_t>& free, uint32_t& slot) {
  slots[slot] = nullptr;
  free.push_back(slot);
  slot = 0;
}

// Build sets this flag for the Trigger role alone, so it serves as the mark of a trigger.
bool IsTrigger(const btCollisionObject* object) {
  return object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
}
}  // namespace

PhysicsSystem::PhysicsSystem(World& world) : world_(world) {
  // Later objects take raw pointers to earlier ones, so the order of creation cannot be changed.
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<Dispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                        config_.get());
  pairFilter_ = std::make_unique<PairFilter>();
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
  dynamics_->setGravity(btVector3(0, -9.81f, 0));
  // Bullet refits only the bodies it moves; whatever the game moves is refitted where it is
  // placed (PlaceObject, SyncBody, RebuildCompound), so resting boxes and trigger volumes cost
  // nothing per step.
  dynamics_->setForceUpdateAllAabbs(false);
}

// The components behind the proxies must still exist here, because the teardown zeroes their slots
// and looks up their game objects.
PhysicsSystem::~PhysicsSystem() { LevelUnloading(world_); }

// Colliders go before bodies: a body then has no parts or riders left, and BodyDisabled does not
// build them again as free colliders.
void PhysicsSystem::LevelUnloading(World&) {
  // From the last joined, so that each leaves from the end of its list.
  while (!colliders_.empty()) ColliderDisabled(*colliders_.back()->collider);
  while (!bodies_.empty()) BodyDisabled(*bodies_.back()->rigidbody);
  touching_.clear();
}

// A layer outside 0 to 31 gets mask 0, which meets nothing, instead of reading past the matrix.
uint32_t PhysicsSystem::CollisionMask(int layer) const {
  return layer >= 0 && layer < 32 ? world_.GetProject().collisionMatrix[size_t(layer)] : 0;
}

bool PhysicsSystem::QueryTriggers(QueryTriggerInteraction interaction) const {
  if (interaction == QueryTriggerInteraction::UseGlobal) return world_.GetProject().queriesHitTriggers;
  return interaction == QueryTriggerInteraction::Collide;
}

// ---- registration --------------------------------------------------------------------------

void PhysicsSystem::ColliderEnabled(Collider& collider) {
  if (collider.physicsSlot_) return;
  auto proxy = std::make_unique<ColliderProxy>();
  proxy->collider = &collider;
  proxy->kind = KindOf(collider);
  proxy->id = nextId_++;
  if (proxy->kind == ShapeKind::Controller)
    controllerOnObject_[&collider.gameObject()] = static_cast<CharacterController*>(&collider);
  collider.physicsSlot_ = TakeSlot(colliderSlots_, freeColliderSlots_, proxy.get());
  // Makes the other proxies look up their owner again at their next sync, since a new controller
  // may now be the nearest actor above them.
  ++physicsVersion_;
  // This reference survives the move below: only the unique_ptr moves, the proxy stays where it is
  // on the heap.
  ColliderProxy& p = *proxy;
  colliders_.push_back(std::move(proxy));
  SyncCollider(p);
  structureDirty_ = true;
}

// Contacts, the parts and riders lists and the slot table hold raw pointers to the proxy. They are
// cleared before EraseById destroys it.
void PhysicsSystem::ColliderDisabled(Collider& collider) {
  if (!collider.physicsSlot_) return;
  ColliderProxy& p = *colliderSlots_[collider.physicsSlot_];
  // Its contacts end here and now, with no exit report.
  std::erase_if(touching_, [&](auto& pair) { return pair.first.first == p.id || pair.first.second == p.id; });
  RemoveFromWorld(p);
  if (p.kind == ShapeKind::Controller) controllerOnObject_.erase(&collider.gameObject());
  GiveBack(colliderSlots_, freeColliderSlots_, collider.physicsSlot_);
  ++physicsVersion_;
  uint64_t id = p.id;  // not a reference into what erase destroys
  EraseById(colliders_, id);
}

void PhysicsSystem::BodyEnabled(Rigidbody& rigidbody) {
  if (rigidbody.physicsSlot_) return;
  auto proxy = std::make_unique<BodyProxy>();
  BodyProxy& b = *proxy;
  b.rigidbody = &rigidbody;
  b.id = nextId_++;
  b.compound = std::make_unique<btCompoundShape>();
  // Mass 1 and the empty compound are only a start; ApplyBodySettings and RebuildCompound supply
  // the real values. With no motion state, poses pass between scene and Bullet by hand, in
  // SyncBody and WriteBackBodies.
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b.compound.get());
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserPointer(&b);
  b.body->setUserIndex(kBodyTag);
  b.kinematic = !rigidbody.isKinematic;  // differs, so the first settings pass adds it to the world
  b.body->setWorldTransform(PoseOf(rigidbody.transform()));
  b.previous = b.current = b.body->getWorldTransform();
  b.poseKey = ChainKey(&rigidbody.transform(), nullptr);
  rigidbody.physicsSlot_ = TakeSlot(bodySlots_, freeBodySlots_, &b);
  // Has to be in place before the children are synced below: ActorAbove finds the body through
  // this map, and the new version number makes the proxies ask again.
  bodyOnObject_[&rigidbody.gameObject()] = &b;
  ++physicsVersion_;
  bodies_.push_back(std::move(proxy));
  ApplyBodySettings(b);
  // Colliders already in the world below it become its parts.
  for (Collider* c : rigidbody.GetComponentsInChildren<Collider>(true))
    if (ColliderProxy* p = ProxyOf(*c)) SyncCollider(*p);
  RebuildCompound(b);
  structureDirty_ = true;
}

void PhysicsSystem::BodyDisabled(Rigidbody& rigidbody) {
  if (!rigidbody.physicsSlot_) return;
  BodyProxy& b = *bodySlots_[rigidbody.physicsSlot_];
  // A copy, because RemoveFromWorld erases from both lists while the loop runs.
  std::vector<ColliderProxy*> riders = b.parts;
  riders.insert(riders.end(), b.riders.begin(), b.riders.end());
  for (ColliderProxy* p : riders) RemoveFromWorld(*p);
  if (b.body->isInWorld()) dynamics_->removeRigidBody(b.body.get());
  // The map entry goes and the version changes before the colliders are synced again, so they
  // search afresh and do not find the body that is leaving.
  bodyOnObject_.erase(&rigidbody.gameObject());
  GiveBack(bodySlots_, freeBodySlots_, rigidbody.physicsSlot_);
  ++physicsVersion_;
  uint64_t id = b.id;
  EraseById(bodies_, id);
  // What it carried stays in the world on its own (unless it is going away too).
  for (ColliderProxy* p : riders) SyncCollider(*p);
}

ColliderProxy* PhysicsSystem::ProxyOf(const Collider& collider) {
  return colliderSlots_[collider.physicsSlot_];
}

// Bullet's body transform sits at the centre of mass; undoing `centre` gives the object's origin.
// Unrotated, with the body at y 3 and a centre of y 1, the pivot is at y 2. BodyOf runs first
// because it may change the centre.
btTransform PhysicsSystem::PivotOf(const Rigidbody& rigidbody) {
  btRigidBody* body = BodyOf(rigidbody);
  return body ? body->getWorldTransform() * bodySlots_[rigidbody.physicsSlot_]->centre.inverse() : PoseOf(rigidbody.transform());
}

btRigidBody* PhysicsSystem::BodyOf(const Rigidbody& rigidbody) {
  BodyProxy* b = bodySlots_[rigidbody.physicsSlot_];
  if (!b) return nullptr;
  // Part changes already noted are built in first, so the caller gets mass and inertia that match
  // them. Edits to a collider that SyncCollider has not seen yet are not included.
  if (b->partsChanged) RebuildCompound(*b);
  SyncBody(*b);  // where the game has just put it, with the flags it has just set
  return b->body.get();
}

Rigidbody* PhysicsSystem::AttachedRigidbody(const Collider& collider) {
  BodyProxy* body = nullptr;
  ActorAbove(collider, &body);
  return body ? body->rigidbody : nullptr;
}

// The nearest actor wins, starting with the collider's own object, and a body is preferred over a
// controller on the same object. When a controller is met first, `body` stays null, so what it
// carries does not join a body further up.
Component* PhysicsSystem::ActorAbove(const Collider& collider, BodyProxy** body) const {
  *body = nullptr;
  for (const Transform* t = &collider.transform(); t; t = t->Parent()) {
    GameObject& o = t->gameObject();
    auto it = bodyOnObject_.find(&o);
    if (it != bodyOnObject_.end()) {
      *body = it->second;
      return it->second->rigidbody;
    }
    if (auto cc = controllerOnObject_.find(&o); cc != controllerOnObject_.end()) return cc->second;
  }
  return nullptr;
}

// ---- building ------------------------------------------------------------------------------

void PhysicsSystem::RemoveFromWorld(ColliderProxy& p) {
  if (p.object) {
    // The world holds a bare pointer to the object, so it must let go before the object is
    // destroyed.
    dynamics_->removeCollisionObject(p.object.get());
    p.object.reset();
  }
  if (p.body) {
    BodyProxy& b = *p.body;
    if (p.role == ColliderProxy::Role::Part) {
      if (b.body->getCollisionShape() == p.shape.shape.get()) {
        // The body holds this shape itself: it takes the compound back before the shape goes.
        if (b.body->isInWorld()) dynamics_->removeRigidBody(b.body.get());
        b.body->setCollisionShape(b.compound.get());
      }
      b.compound->removeChildShape(p.shape.shape.get());
      std::erase(b.parts, &p);
      // The centre and mass still include the lost part until RebuildCompound runs. That call also
      // brings back a body taken out of the world above, since it ends with ApplyBodySettings
      // adding it.
      b.partsChanged = true;
    }
    std::erase(b.riders, &p);
    p.body = nullptr;
  }
  // Released last: the Bullet object and the compound referred to this shape without owning it.
  p.shape = {};
  p.built = false;
}

// Expects role, body and layer to be set and the previous state removed, as SyncCollider does.
void PhysicsSystem::Build(ColliderProxy& p) {
  p.shape = BuildShape(*p.collider, p.kind);
  // For a part this pointer is the only way from a Bullet contact back to its collider, because
  // the body's pointer leads to the BodyProxy.
  p.shape.shape->setUserPointer(&p);
  p.built = true;
  // A part has no Bullet object of its own. It takes part in collisions once RebuildCompound has
  // put it into the compound.
  if (p.role == ColliderProxy::Role::Part) {
    p.body->parts.push_back(&p);
    p.body->partsChanged = true;
    return;
  }
  if (p.role == ColliderProxy::Role::Trigger) {
    p.object = std::make_unique<btCollisionObject>();
    p.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT);
    if (p.body) p.body->riders.push_back(&p);
  } else {
    p.object = std::make_unique<btCollisionObject>();
    bool controller = p.role == ColliderProxy::Role::Controller;
    p.object->setCollisionFlags(controller ? btCollisionObject::CF_KINEMATIC_OBJECT
                                           : btCollisionObject::CF_STATIC_OBJECT);
  }
  // Bullet skips a pair when neither side is active, so a sleeping body resting on a static
  // collider costs no test. A controller stays active and is therefore still tested against
  // sleeping bodies.
  p.object->forceActivationState(p.role == ColliderProxy::Role::Controller ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  p.object->setCollisionShape(p.shape.shape.get());
  p.object->setUserPointer(&p);
  p.object->setUserIndex(0);
  // Placed before joining, so the broadphase box starts in the right spot. PlaceObject leaves the
  // box alone as long as there is no broadphase handle.
  PlaceObject(p);
  dynamics_->addCollisionObject(p.object.get(), int(1u << p.layer), int(CollisionMask(p.layer)));
}

void PhysicsSystem::PlaceObject(ColliderProxy& p) {
  const Transform& t = p.collider->transform();
  // A controller stands upright whatever its object's rotation, so its offset runs along the world
  // axes.
  btTransform pose = p.role == ColliderProxy::Role::Controller
                         ? btTransform(btQuaternion::getIdentity(), ToBt(t.Position()))
                         : PoseOf(t);
  p.object->setWorldTransform(pose * p.shape.offset);
  if (p.object->getBroadphaseHandle()) dynamics_->updateSingleAabb(p.object.get());
  MarkMoved(p);
}

// ---- catching up with the game -------------------------------------------------------------

void PhysicsSystem::SyncIfStale() {
  // Callers share one full sync per frame unless the structure changes. Something moved later in
  // the frame is not noticed here, which is why Move also syncs its own collider.
  if (structureDirty_ || syncedFrame_ != world_.Time().frameCount) Sync();
}

void PhysicsSystem::Sync() {
  syncedFrame_ = world_.Time().frameCount;
  structureDirty_ = false;
  for (auto& b : bodies_) SyncBody(*b);
  for (auto& p : colliders_) SyncCollider(*p);
  // Comes last because the collider loop is what finds changed parts; a body with several of them
  // is rebuilt once.
  for (auto& b : bodies_)
    if (b->partsChanged) RebuildCompound(*b);
}

void PhysicsSystem::SyncCollider(ColliderProxy& p) {
  using Role = ColliderProxy::Role;
  const Collider& c = *p.collider;
  // What it belongs to changes only with the scene's structure or the physics' own.
  if (p.sceneVersion != world_.StructureVersion() || p.physicsVersion != physicsVersion_) {
    p.actorAbove = ActorAbove(c, &p.bodyAbove);
    p.sceneVersion = world_.StructureVersion();
    p.physicsVersion = physicsVersion_;
  }
  BodyProxy* body = p.bodyAbove;
  Component* actor = p.actorAbove;
  // The first match wins, so a trigger never adds to a body's shape or mass. A mesh under a body
  // becomes Static and follows its own transform, but keeps its actor, so CanMove still lets it
  // pair with things that stand still.
  Role role = p.kind == ShapeKind::Controller         ? Role::Controller
              : c.isTrigger                              ? Role::Trigger
              : body && p.kind != ShapeKind::Mesh        ? Role::Part
                                                         : Role::Static;
  if (role == Role::Controller) actor = p.collider, body = nullptr;
  if (role == Role::Static) body = nullptr;
  // Kept within 0 to 31 because Build shifts 1u by it.
  int layer = std::clamp(c.gameObject().Layer(), 0, 31);
  // Whether it can move decides which broadphase pairs it has: a change builds it again.
  bool startsMoving = !actor != !p.actor;
  // Stored before any rebuild, since CanMove reads it while Build adds the object to the
  // broadphase.
  p.actor = actor;
  uint64_t chainKey = ChainKey(&c.transform(), nullptr);
  if (chainKey != p.scaleKey || !p.built) p.lossyScale = c.transform().LossyScale(), p.scaleKey = chainKey;
  if (!p.built || role != p.role || body != p.body || layer != p.layer || startsMoving ||
      InputsOf(c, p.kind, p.lossyScale) != p.shape.inputs) {
    RemoveFromWorld(p);
    p.role = role, p.body = body, p.layer = layer;
    Build(p);
    // The complement cannot equal chainKey, so a rebuilt collider that is not a part always goes
    // on to PlaceObject.
    p.poseKey = ~chainKey;
  }
  if (role == Role::Part) {
    // Covers only the transforms below the body: moving the body leaves its parts' local poses
    // alone and must not cause a rebuild. A collider on the body's own object has an empty chain
    // and so a constant key.
    uint64_t key = ChainKey(&c.transform(), &body->rigidbody->transform());
    if (key != p.poseKey) body->partsChanged = true;
    p.poseKey = key;
    return;
  }
  if (chainKey == p.poseKey) return;
  p.poseKey = chainKey;
  PlaceObject(p);
}

void PhysicsSystem::RebuildCompound(BodyProxy& b) {
  while (b.compound->getNumChildShapes()) b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
  const Transform& bt = b.rigidbody->transform();
  Quaternion inverse = Quaternion::Inverse(bt.Rotation());
  // The centre of mass: the parts' centres weighted by the room they take up.
  std::vector<btTransform> locals;
  btVector3 sum(0, 0, 0);
  float volume = 0;
  for (ColliderProxy* p : b.parts) {
    const Transform& ct = p->collider->transform();
    // Undoes the body's rotation and position but not its scale, so offsets are world distances
    // along the body's axes. A child at local x 2 under a scale of 3 lies 6 out.
    btTransform local(ToBt(inverse * ct.Rotation()), ToBt(inverse * (ct.Position() - bt.Position())));
    locals.push_back(local * p->shape.offset);
    btVector3 lo, hi;
    p->shape.shape->getAabb(locals.back(), lo, hi);
    btVector3 size = hi - lo;
    // The weight is the volume of the part's bounding box in body axes, so a slanted box weighs
    // more than a straight one. A volume of 1 at x 0 and one of 3 at x 4 put the centre at 12 / 4
    // = 3. The floor keeps a flat shape from weighing nothing.
    float v = std::max(size.x() * size.y() * size.z(), 1e-9f);
    sum += (lo + hi) * 0.5f * v;
    volume += v;
  }
  // Read with the old centre before the new one replaces it, so the object's origin stays put.
  // With the origin at x 5 and the centre going from 1 to 2, the body's position goes from 6 to 7.
  btTransform pivot = b.body->getWorldTransform() * b.centre.inverse();
  b.centre = btTransform(btQuaternion::getIdentity(), volume > 0 ? sum / volume : btVector3(0, 0, 0));
  // Parts are stored relative to the centre because Bullet turns a body about its own origin.
  for (size_t i = 0; i < b.parts.size(); ++i)
    b.compound->addChildShape(b.centre.inverse() * locals[i], b.parts[i]->shape.shape.get());
  b.compound->recalculateLocalAabb();
  // A body of one shape placed at its centre holds the shape itself: Bullet then meets it
  // without the compound's per-child pass. The compound stays the record of its parts.
  btCollisionShape* shape = b.compound.get();
  if (b.parts.size() == 1) {
    const btTransform& child = b.compound->getChildTransform(0);
    // A near-zero vector part means no turn whichever sign w has, as q and -q are the same
    // rotation.
    const btQuaternion turn = child.getRotation();
    if (child.getOrigin().length2() < 1e-12f && btVector3(turn.x(), turn.y(), turn.z()).length2() < 1e-12f)
      shape = b.parts[0]->shape.shape.get();
  }
  if (shape != b.body->getCollisionShape()) {
    if (b.body->isInWorld()) dynamics_->removeRigidBody(b.body.get());  // Bullet swaps shapes only out of it
    b.body->setCollisionShape(shape);
  }
  b.body->setWorldTransform(pivot * b.centre);
  b.body->setInterpolationWorldTransform(pivot * b.centre);
  if (b.body->isInWorld()) dynamics_->updateSingleAabb(b.body.get());
  // Both poses are reset together; otherwise BeforeUpdate would blend between positions measured
  // from two different centres.
  b.previous = b.current = pivot * b.centre;
  b.partsChanged = false;
  MarkMoved(b);
  // A mass is never negative after clamping, so -1 gets past the early return in
  // ApplyBodySettings, which then also puts back a body removed above.
  b.mass = -1;  // the mass properties depend on the parts
  ApplyBodySettings(b);
}

void PhysicsSystem::SyncBody(BodyProxy& b) {
  // Comes first because the placing below depends on an up-to-date `kinematic`.
  ApplyBodySettings(b);
  const Transform& t = b.rigidbody->transform();
  uint64_t key = ChainKey(&t, nullptr);
  if (key == b.poseKey) return;
  b.poseKey = key;
  MarkMoved(b);
  btTransform pose = PoseOf(t) * b.centre;
  b.body->setWorldTransform(pose);
  // A kinematic body keeps its old interpolation pose: Bullet works out its velocity in the step
  // from the difference between that pose and the new one.
  if (!b.kinematic) {
    // Placed by the game: no smoothing from where it was.
    b.body->setInterpolationWorldTransform(pose);
    b.previous = b.current = pose;
    b.body->activate(true);
  }
  if (b.body->isInWorld()) dynamics_->updateSingleAabb(b.body.get());
  // BodyOf calls this without syncing colliders afterwards, so carried triggers have to be moved
  // along here.
  for (ColliderProxy* p : b.riders) PlaceObject(*p);
}

void PhysicsSystem::ApplyBodySettings(BodyProxy& b) {
  const Rigidbody& rb = *b.rigidbody;
  btRigidBody& body = *b.body;
  // Damping may change while the body is in the world, so it is set on each call, ahead of the
  // early return.
  body.setDamping(Damping(rb.drag), Damping(rb.angularDrag));
  // Bullet reads mass 0 as an immovable body, hence the small lower limit.
  float mass = std::max(rb.mass, 1e-4f);
  int layer = std::clamp(rb.gameObject().Layer(), 0, 31);
  if (b.kinematic == rb.isKinematic && b.gravity == rb.useGravity && b.mass == mass && b.layer == layer) return;
  bool wasKinematic = b.kinematic;
  // Bullet takes flag and mass changes only on a body out of the world.
  if (body.isInWorld()) dynamics_->removeRigidBody(&body);
  b.kinematic = rb.isKinematic, b.gravity = rb.useGravity, b.mass = mass, b.layer = layer;
  int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(b.kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags);
  btVector3 inertia(0, 0, 0);
  if (!b.kinematic) {
    // With no parts there is no shape to take inertia from, and Bullet reads zero inertia as
    // unable to turn. A tenth of the mass on each axis lets an empty body rotate.
    if (b.compound->getNumChildShapes()) b.compound->calculateLocalInertia(mass, inertia);
    else inertia = btVector3(1, 1, 1) * (0.1f * mass);
  }
  body.setMassProps(b.kinematic ? 0 : mass, inertia);
  body.updateInertiaTensor();
  bool falls = b.gravity && !b.kinematic;
  // Without this flag, addRigidBody below would give the world's gravity to a dynamic body that
  // has gravity switched off.
  body.setFlags(falls ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.setGravity(falls ? dynamics_->getGravity() : btVector3(0, 0, 0));
  if (b.kinematic) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // A changed setting wakes the body; asleep, it would go on hanging in the air after its
    // gravity was switched on.
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
    if (wasKinematic) {
      // It starts from rest, not with the speed Bullet read from its kinematic moves.
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
      b.previous = b.current = body.getWorldTransform();
    }
  }
  // Bullet takes the group and mask when a body is added, so a layer change also needs the removal
  // above.
  dynamics_->addRigidBody(&body, int(1u << layer), int(CollisionMask(layer)));
  MarkMoved(b);
}

// Visits what the simulation itself does not move: Static colliders, then the parts of kinematic
// bodies. Triggers, controllers and parts of dynamic bodies are left out. It syncs even if that
// was done this frame, so later moves are included.
void PhysicsSystem::ForEachStaticShape(const std::function<void(const btCollisionShape&, const btTransform&)>& visit) {
  Sync();
  for (auto& p : colliders_)
    if (p->role == ColliderProxy::Role::Static) visit(*p->shape.shape, p->object->getWorldTransform());
  for (auto& b : bodies_) {
    if (!b->kinematic) continue;
    // Reads the compound rather than the body's current shape, because the compound lists the part
    // even when the body holds that shape directly.
    for (int i = 0; i < b->compound->getNumChildShapes(); ++i)
      visit(*b->compound->getChildShape(i), b->body->getWorldTransform() * b->compound->getChildTransform(i));
  }
}

// ---- the step ------------------------------------------------------------------------------

void PhysicsSystem::FixedStep(World&, float dt) {
  FrameProfile& profile = world_.Profile();
  {
    FrameProfile::Scope scope(profile, FrameProfile::PhysicsSync);
    Sync();
  }
  auto& dispatcher = static_cast<Dispatcher&>(*dispatcher_);
  dispatcher.stepping = true;
  // Zero substeps makes Bullet advance once by exactly dt instead of saving up time by its own
  // clock.
  dynamics_->stepSimulation(dt, 0, dt);
  dispatcher.stepping = false;
  // Comes before the trigger pass because it moves the triggers that bodies carry and refreshes
  // the pair list that pass reads.
  WriteBackBodies(true);
  FrameProfile::Scope scope(profile, FrameProfile::Triggers);
  UpdateTriggers();
}

void PhysicsSystem::BeforeUpdate(World&, float) {
  FrameProfile::Scope scope(world_.Profile(), FrameProfile::PhysicsSync);
  WriteBackBodies(false);
}

void PhysicsSystem::WriteBackBodies(bool afterStep) {
  const TimeState& time = world_.Time();
  // How far the clock has run past the last fixed step, as a share of a step: 0.01 past with a
  // step of 0.02 gives 0.5, halfway from `previous` to `current`. Without a step length it is 1,
  // the newest pose.
  float alpha = time.fixedDeltaTime > 0 ? float((time.clock - time.fixedClock) / time.fixedDeltaTime) : 1;
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  bool ridersMoved = false;
  for (auto& b : bodies_) {
    // The game places kinematic bodies, so nothing is written back to them.
    if (b->kinematic) continue;
    if (afterStep) {
      b->previous = b->current;
      b->current = b->body->getWorldTransform();
      if (!(b->current == b->previous)) MarkMoved(*b);
    }
    btTransform pose = b->current;
    if (!afterStep) {
      // There is nothing to blend, and leaving the transform alone keeps its version, so the keys
      // of everything below it stay the same.
      if (b->previous == b->current) continue;
      pose.setOrigin(b->previous.getOrigin().lerp(b->current.getOrigin(), alpha));
      pose.setRotation(b->previous.getRotation().slerp(b->current.getRotation(), alpha));
    }
    pose = pose * b->centre.inverse();
    Transform& t = b->rigidbody->transform();
    t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    // Without the new key, the next SyncBody would take this write for a move by the game, set the
    // Bullet body to the blended pose and drop the smoothing.
    b->poseKey = ChainKey(&t, nullptr);
    if (!afterStep) continue;
    for (ColliderProxy* p : b->riders) {
      PlaceObject(*p);
      p->poseKey = ChainKey(&p->collider->transform(), nullptr);
      ridersMoved = true;
    }
  }
  // Triggers carried by bodies have moved since the broad phase ran.
  if (ridersMoved) broadphase_->calculateOverlappingPairs(dispatcher_.get());
}

// ---- dumps ---------------------------------------------------------------------------------

void PhysicsSystem::Dump(World&, nlohmann::json& snapshot) {
  auto vec = [](Vector3 v) { return nlohmann::json::array({v.x, v.y, v.z}); };
  nlohmann::json bodies = nlohmann::json::array(), controllers = nlohmann::json::array();
  nlohmann::json contacts = nlohmann::json::array();
  for (auto& b : bodies_) {
    const Rigidbody& rb = *b->rigidbody;
    bodies.push_back({{"object", rb.gameObject().Path()}, {"position", vec(FromBt((b->current * b->centre.inverse()).getOrigin()))},
                      {"velocity", vec(FromBt(b->body->getLinearVelocity()))},
                      {"angularVelocity", vec(FromBt(b->body->getAngularVelocity()))},
                      {"sleeping", !b->kinematic && !b->body->isActive()}, {"colliders", b->parts.size()}});
  }
  for (auto& p : colliders_) {
    if (p->kind != ShapeKind::Controller) continue;
    auto& cc = static_cast<const CharacterController&>(*p->collider);
    controllers.push_back({{"object", cc.gameObject().Path()}, {"velocity", vec(cc.Velocity())},
                           {"grounded", cc.IsGrounded()}});
  }
  std::vector<PairKey> keys;
  for (auto& [key, contact] : touching_) keys.push_back(key);
  // Sorting by key makes the dump independent of the order in which the map holds its contacts.
  std::sort(keys.begin(), keys.end());
  for (const PairKey& key : keys) {
    const Contact& c = touching_.at(key);
    contacts.push_back({c.a->collider->gameObject().Path(), c.b->collider->gameObject().Path()});
  }
  snapshot["physics"] = {{"bodies", bodies}, {"controllers", controllers}, {"triggerContacts", contacts}};
}

// ---- triggers ------------------------------------------------------------------------------

ColliderProxy* PhysicsSystem::ProxyFromShape(const btCollisionObject* object, const btCollisionShape* shape) {
  // The shape is asked first because a part's shape names its collider. A compound carries no
  // pointer, so a body falls through to null rather than having its BodyProxy read as a
  // ColliderProxy.
  if (shape && shape->getUserPointer()) return static_cast<ColliderProxy*>(shape->getUserPointer());
  return object->getUserIndex() == kBodyTag ? nullptr : static_cast<ColliderProxy*>(object->getUserPointer());
}

ColliderProxy* PhysicsSystem::ProxyOfOther(const btCollisionObject* self, const btCollisionObjectWrapper* a,
                                           const btCollisionObjectWrapper* b) {
  const btCollisionObjectWrapper* other = a->getCollisionObject() == self ? b : a;
  return ProxyFromShape(other->getCollisionObject(), other->getCollisionShape());
}

// The index matters only for a compound; otherwise one collider owns the whole object, even if
// Bullet passes a triangle number. An index out of range gives null, which the controller's sweep
// treats as no hit.
ColliderProxy* PhysicsSystem::ProxyFromChild(const btCollisionObject* object, int childIndex) {
  if (object->getUserIndex() != kBodyTag) return static_cast<ColliderProxy*>(object->getUserPointer());
  if (!object->getCollisionShape()->isCompound())
    return static_cast<ColliderProxy*>(object->getCollisionShape()->getUserPointer());
  auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
  if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
  return static_cast<ColliderProxy*>(compound->getChildShape(childIndex)->getUserPointer());
}

bool PhysicsSystem::MovedThisPass(const btCollisionObject& object) const {
  if (object.getUserIndex() == kBodyTag) return static_cast<const BodyProxy*>(object.getUserPointer())->changedPass >= triggerPass_;
  return static_cast<const ColliderProxy*>(object.getUserPointer())->changedPass >= triggerPass_;
}

// A part moves with its body and has no placement of its own, so the body's mark stands for it.
bool PhysicsSystem::MovedThisPass(const ColliderProxy& p) const {
  return (p.role == ColliderProxy::Role::Part ? p.body->changedPass : p.changedPass) >= triggerPass_;
}

// Only pairs where something moved (or was made) since the last pass are tested; contacts
// between things that stood still hold as they were.
void PhysicsSystem::UpdateTriggers() {
  ++triggerPass_;
  // The pair loop skips contacts whose two sides stood still, so they are stamped here; otherwise
  // they would be reported as exits.
  for (auto& [key, c] : touching_)
    if (!MovedThisPass(*c.a) && !MovedThisPass(*c.b)) c.seen = triggerPass_;
  std::vector<PairKey> entered, left;
  btBroadphasePairArray& pairs = broadphase_->getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    auto* a = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    // Puts the trigger in `a`. If both are triggers the order stays, and the pair is still tested
    // only once.
    if (!IsTrigger(a)) std::swap(a, b);
    if (!IsTrigger(a) || (!MovedThisPass(*a) && !MovedThisPass(*b))) continue;
    auto& p = *static_cast<ColliderProxy*>(a->getUserPointer());
    TouchCollector touch(a);
    // QuickOverlap may have no answer for a pair of shapes. One such part is enough to discard
    // what was gathered and leave the whole pair to Bullet's contact test.
    bool answered = true;
    ForEachPart(b, [&](ColliderProxy* q, const btCollisionShape& shape, const btTransform& at) {
      std::optional<bool> overlap = answered ? QuickOverlap(*a->getCollisionShape(), a->getWorldTransform(), shape, at)
                                             : std::nullopt;
      answered = overlap.has_value();
      if (answered && *overlap) touch.touched.push_back(q);
    });
    if (!answered) {
      touch.touched.clear();
      dynamics_->contactPairTest(a, b, touch);
    }
    for (ColliderProxy* q : touch.touched) {
      // Colliders of the same body or controller do not report each other. The null check matters:
      // two free colliders both have a null actor and may still touch.
      if (q == &p || (p.actor && q->actor == p.actor)) continue;
      // The smaller id goes first, so ids 7 and 3 give {3, 7} whichever is the trigger. Repeated
      // touches land on one entry and raise one enter event.
      PairKey key{std::min(p.id, q->id), std::max(p.id, q->id)};
      auto [it, added] = touching_.try_emplace(key, p.id < q->id ? Contact{&p, q, 0} : Contact{q, &p, 0});
      if (added) entered.push_back(key);
      it->second.seen = triggerPass_;
    }
  }
  // Events are gathered and the map brought up to date before any handler runs, since a handler
  // may disable a collider and so change touching_.
  std::vector<TriggerEvent> events;
  for (auto& [key, c] : touching_)
    if (c.seen != triggerPass_) left.push_back(key);
  // Reports follow the order the colliders joined the world: exits first, then entries.
  std::sort(left.begin(), left.end());
  std::sort(entered.begin(), entered.end());
  for (const PairKey& key : left) {
    const Contact& c = touching_.at(key);
    events.push_back({c.a->collider, c.b->collider, false});
    touching_.erase(key);
  }
  for (const PairKey& key : entered) {
    const Contact& c = touching_.at(key);
    events.push_back({c.a->collider, c.b->collider, true});
  }
  Deliver(events);
}

void PhysicsSystem::Deliver(const std::vector<TriggerEvent>& events) {
  for (const TriggerEvent& e : events) {
    // A report goes out only while both colliders are still in the world.
    auto live = [&] { return e.a && e.b && e.a->physicsSlot_ && e.b->physicsSlot_; };
    auto send = [&](Collider& self, Collider& other) {
      Notify(self, [&](Behaviour& b) {
        // Checked again for each receiver, because an earlier handler may have disabled or
        // destroyed either collider.
        if (!live()) return;
        if (e.enter) b.OnTriggerEnter(other);
        else b.OnTriggerExit(other);
      });
    };
    if (!live()) continue;
    send(*e.a, *e.b);
    if (live()) send(*e.b, *e.a);
  }
}

void PhysicsSystem::Notify(const Collider& collider, const std::function<void(Behaviour&)>& call) {
  BodyProxy* body = nullptr;
  Component* actor = ActorAbove(collider, &body);
  // Reports go to the collider's own object and to that of the nearest body or controller above
  // it, so a script on the body hears about its child colliders.
  GameObject* objects[2] = {&collider.gameObject(), actor ? &actor->gameObject() : nullptr};
  // When both are the same object, one entry is dropped so its handlers do not run twice.
  if (objects[1] == objects[0]) objects[1] = nullptr;
  for (GameObject* o : objects) {
    if (!o || !o->ActiveInHierarchy()) continue;
    // Receivers are collected as handles first: a handler may add or remove components, which
    // would upset a walk over the live list, and a handle is tested again before its call.
    std::vector<Handle<Behaviour>> receivers;
    for (auto& c : o->Components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && EngineAccess::Awoken(*b)) receivers.emplace_back(b);
    for (auto& b : receivers)
      if (b && b->gameObject().ActiveInHierarchy()) call(*b);
  }
}

}  // namespace Engine
