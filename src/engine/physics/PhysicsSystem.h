// The Bullet world behind the platform's colliders, rigid bodies and character controllers.
// Components register themselves when enabled; each step first catches up with whatever the
// game did to transforms and fields, steps Bullet once, writes dynamic bodies back to their
// transforms and reports trigger entries and exits.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/Shapes.h"
#include "engine/scene/EngineSystem.h"
#include "platform/Physics.h"


namespace Engine {

static_assert(sizeof(btScalar) == 4, "Bullet must be the single-precision build");

inline btVector3 ToBt(Platform::Vector3 v) { return {v.x, v.y, v.z}; }
inline Platform::Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Platform::Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Platform::Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

struct BodyProxy;

// One enabled collider in the Bullet world.
struct ColliderProxy {
  enum class Role { Static, Trigger, Part, Controller };
  Platform::Collider* collider = nullptr;
  ShapeKind kind = ShapeKind::Box;
  uint64_t id = 0;  // joining order: overlap results and trigger reports follow it
  Role role = Role::Static;
  BuiltShape shape;
  std::unique_ptr<btCollisionObject> object;  // all roles but Part
  BodyProxy* body = nullptr;                  // Part: its body; Trigger: the body it rides on
  Platform::Component* actor = nullptr;       // nearest rigid body or controller above it
  uint64_t poseKey = 0;
  // The transform's lossy scale, as of this key of its chain of transforms.
  Platform::Vector3 lossyScale;
  uint64_t scaleKey = 0;
  uint64_t changedPass = 0;  // the trigger pass that must test it again (it moved or was made)
  // The nearest body and actor above it, as of these versions of the scene and the physics.
  Platform::Component* actorAbove = nullptr;
  BodyProxy* bodyAbove = nullptr;
  uint64_t sceneVersion = ~0ull, physicsVersion = ~0ull;
  int layer = 0;
  bool built = false;
};

// One enabled rigid body: its parts, in a compound (a body of one shape at its centre holds
// that shape itself, the compound then only recording it).
struct BodyProxy {
  Platform::Rigidbody* rigidbody = nullptr;
  uint64_t id = 0;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderProxy*> parts, riders;
  bool kinematic = false, gravity = true;
  float mass = 1;
  int layer = 0;
  bool partsChanged = true;
  uint64_t poseKey = 0;
  uint64_t changedPass = 0;  // as ColliderProxy::changedPass
  btTransform centre = btTransform::getIdentity();  // from the object's origin to the centre of mass
  btTransform previous = btTransform::getIdentity(), current = btTransform::getIdentity();  // of the centre
};

// What a query or a sweep may touch.
struct QueryFilter {
  uint32_t layers = 0xFFFFFFFFu;
  bool triggers = true;
  const Platform::Component* ignoreActor = nullptr;  // a controller does not meet its own colliders
};

class PhysicsSystem final : public EngineSystem {
 public:
  explicit PhysicsSystem(World& world);
  ~PhysicsSystem() override;
  const char* Name() const override { return "physics"; }
  FrameProfile::Part ProfilePart() const override { return FrameProfile::PhysicsStep; }
  // The running world's physics, or nullptr when no world runs.

  void FixedStep(World& world, float dt) override;
  void BeforeUpdate(World& world, float dt) override;
  void LevelUnloading(World& world) override;
  // Live state the fields do not show: body velocities and sleep, controller motion, and
  // the trigger contacts in force.
  void Dump(World& world, nlohmann::json& snapshot) override;

  void ColliderEnabled(Platform::Collider& collider);
  void ColliderDisabled(Platform::Collider& collider);
  void BodyEnabled(Platform::Rigidbody& rigidbody);
  void BodyDisabled(Platform::Rigidbody& rigidbody);

  // The Bullet body of an enabled rigid body with its fields applied, or nullptr.
  btRigidBody* BodyOf(const Platform::Rigidbody& rigidbody);
  // Where a rigid body's object stands by the physics (its origin, not its centre of mass).
  btTransform PivotOf(const Platform::Rigidbody& rigidbody);
  ColliderProxy* ProxyOf(const Platform::Collider& collider);
  Platform::Rigidbody* AttachedRigidbody(const Platform::Collider& collider);

  // Scene queries; they first catch up with moved transforms once per frame.
  std::vector<Platform::RaycastHit> Raycast(Platform::Vector3 origin, Platform::Vector3 direction, float maxDistance,
                                            const QueryFilter& filter, bool nearestOnly);
  std::vector<Platform::Collider*> OverlapSphere(Platform::Vector3 center, float radius, const QueryFilter& filter,
                                                 bool firstOnly);
  bool QueryTriggers(Platform::QueryTriggerInteraction interaction) const;

  Platform::CollisionFlags Move(Platform::CharacterController& controller, Platform::Vector3 motion,
                                std::vector<Platform::ControllerColliderHit>& hits);

  btDiscreteDynamicsWorld& Bullet() { return *dynamics_; }
  // Catches up with transforms, fields and layers changed by the game.
  void Sync();
  void SyncIfStale();
  // Layers that layer `layer` collides with, from the project's matrix.
  uint32_t CollisionMask(int layer) const;

  // Every shape that stands still: non-trigger colliders outside dynamic bodies (controllers
  // excluded), with their world placement.
  void ForEachStaticShape(const std::function<void(const btCollisionShape&, const btTransform&)>& visit);

  // Which collider a Bullet contact or hit stands for.
  static ColliderProxy* ProxyFromShape(const btCollisionObject* object, const btCollisionShape* shape);
  static ColliderProxy* ProxyFromChild(const btCollisionObject* object, int childIndex);
  // In a contact between `self` and something else (either way round), the something else.
  static ColliderProxy* ProxyOfOther(const btCollisionObject* self, const btCollisionObjectWrapper* a,
                                     const btCollisionObjectWrapper* b);
  bool Passes(const btCollisionObject* object, const QueryFilter& filter) const;
  // Calls `call` on the behaviours of a collider's object and of the body or controller it
  // belongs to (disabled ones too, so that a contact can wake a behaviour up).
  void Notify(const Platform::Collider& collider, const std::function<void(Platform::Behaviour&)>& call);

 private:
  using PairKey = std::pair<uint64_t, uint64_t>;
  struct PairHash {
    size_t operator()(const PairKey& k) const { return size_t(k.first * 0x9E3779B97F4A7C15ull ^ k.second); }
  };
  struct Contact {
    ColliderProxy *a, *b;  // a joined first
    uint64_t seen;         // the last trigger pass that found it
  };
  struct TriggerEvent {
    Platform::Handle<Platform::Collider> a, b;
    bool enter;
  };

  World& world_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  std::unique_ptr<btOverlapFilterCallback> pairFilter_;

  std::vector<std::unique_ptr<ColliderProxy>> colliders_;  // in joining order
  // By the slot each component keeps (0 is nobody's); freed slots are used again.
  std::vector<ColliderProxy*> colliderSlots_{nullptr};
  std::vector<uint32_t> freeColliderSlots_;
  std::vector<std::unique_ptr<BodyProxy>> bodies_;  // in joining order
  std::vector<BodyProxy*> bodySlots_{nullptr};
  std::vector<uint32_t> freeBodySlots_;
  std::unordered_map<const Platform::GameObject*, BodyProxy*> bodyOnObject_;
  std::unordered_map<const Platform::GameObject*, Platform::CharacterController*> controllerOnObject_;
  std::unordered_map<PairKey, Contact, PairHash> touching_;
  uint64_t triggerPass_ = 0;
  uint64_t physicsVersion_ = 0;  // grows as colliders and bodies join and leave
  uint64_t nextId_ = 1;
  int64_t syncedFrame_ = -1;
  bool structureDirty_ = false;

  void RemoveFromWorld(ColliderProxy& proxy);
  void Build(ColliderProxy& proxy);
  void SyncCollider(ColliderProxy& proxy);
  void SyncBody(BodyProxy& body);
  void ApplyBodySettings(BodyProxy& body);
  void RebuildCompound(BodyProxy& body);
  void PlaceObject(ColliderProxy& proxy);
  Platform::Component* ActorAbove(const Platform::Collider& collider, BodyProxy** body) const;
  void WriteBackBodies(bool afterStep);
  void UpdateTriggers();
  // The next trigger pass tests what a proxy or a body touches again.
  void MarkMoved(ColliderProxy& proxy) { proxy.changedPass = triggerPass_ + 1; }
  void MarkMoved(BodyProxy& body) { body.changedPass = triggerPass_ + 1; }
  bool MovedThisPass(const btCollisionObject& object) const;
  bool MovedThisPass(const ColliderProxy& proxy) const;
  void Deliver(const std::vector<TriggerEvent>& events);
};

// A Bullet query callback that sees only what a QueryFilter lets through.
template <class Callback>
struct Filtered : Callback {
  const PhysicsSystem& physics;
  const QueryFilter& filter;
  template <class... Args>
  Filtered(const PhysicsSystem& p, const QueryFilter& f, Args&&... args)
      : Callback(std::forward<Args>(args)...), physics(p), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return physics.Passes(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
  }
};

}  // namespace Engine
