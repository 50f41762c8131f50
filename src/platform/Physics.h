// Physics: colliders, rigid bodies, the player's capsule character controller, trigger
// volumes and scene queries. Bodies step at the fixed time step (Time::FixedDeltaTime);
// trigger entries and exits reach the behaviours of both objects after each step.
//
// Which layers touch each other comes from the project's layer collision matrix; queries
// take a layer mask and hit trigger volumes unless the project or the query says otherwise.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/Camera.h"
#include "platform/Scene.h"

namespace Engine {
class PhysicsSystem;
}

namespace Platform {

class Rigidbody;
class CharacterController;

// Whether a query sees trigger volumes: as the project says, never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };
inline const EnumInfo& Describe(QueryTriggerInteraction) {
  static const EnumInfo e{"QueryTriggerInteraction", {{"UseGlobal", 0}, {"Ignore", 1}, {"Collide", 2}}};
  return e;
}

// How AddForce and AddTorque read their amount.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
inline const EnumInfo& Describe(ForceMode) {
  static const EnumInfo e{"ForceMode", {{"Force", 0}, {"Acceleration", 1}, {"Impulse", 2}, {"VelocityChange", 3}}};
  return e;
}

// A shape that takes part in physics. On an object under a Rigidbody (the nearest one up
// the hierarchy) it is part of that body; otherwise it is static and follows its transform.
// A trigger collides with nothing and reports entries and exits instead.
//
// Level authors set: enabled, isTrigger. Code switches it with SetEnabled; disabling it (or
// deactivating its object) takes it out of the world at once: its trigger contacts end
// without an exit report. No methods for hooks.
class Collider : public Behaviour {
 public:
  bool isTrigger = false;

  // The rigid body this collider is part of, or nullptr when it is static.
  Rigidbody* AttachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<Collider>& t) { t.Field("isTrigger", &Collider::isTrigger); }

 protected:
  Collider() = default;  // only its shapes are placed in levels

 private:
  friend class Engine::PhysicsSystem;
  uint32_t physicsSlot_ = 0;  // where the physics keeps it while it is in the world; 0 outside
};

// A box of `size` around `center`, in the object's local space.
class BoxCollider : public Collider {
 public:
  Vector3 center;
  Vector3 size = Vector3::One();

  static void Reflect(TypeBuilder<BoxCollider>& t) {
    t.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size).Base<Collider>();
  }
};

// A sphere of `radius` around `center`, in the object's local space.
class SphereCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;

  static void Reflect(TypeBuilder<SphereCollider>& t) {
    t.Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius).Base<Collider>();
  }
};

// A capsule of total `height` (caps included) and `radius` around `center`, along the local
// axis `direction` (0 = X, 1 = Y, 2 = Z). Centre and axis may change while the game runs.
class CapsuleCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
  float height = 2;
  int direction = 1;

  static void Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction)
        .Base<Collider>();
  }
};

// A static triangle mesh in the object's local space: `triangles` holds three vertex indices
// per triangle, wound so that the front face is clockwise seen from outside (floors list
// their corners clockwise seen from above). It never moves with a dynamic rigid body.
class MeshCollider : public Collider {
 public:
  std::vector<Vector3> vertices;
  std::vector<int> triangles;

  static void Reflect(TypeBuilder<MeshCollider>& t) {
    t.Field("vertices", &MeshCollider::vertices).Field("triangles", &MeshCollider::triangles).Base<Collider>();
  }
};

// A body moved by the physics step (dynamic) or by its transform (kinematic), made of the
// colliders on its object and children. A dynamic body drives its transform, smoothed
// between fixed steps for drawing.
//
// Level authors set: mass, drag, angularDrag, useGravity, isKinematic. Code may flip
// isKinematic and useGravity at any time; the change holds from the next call or step.
// Hooks may call WakeUp and Sleep.
class Rigidbody : public Component {
 public:
  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;

  Vector3 Velocity() const;
  void SetVelocity(Vector3 velocity);
  Vector3 AngularVelocity() const;  // radians per second
  void SetAngularVelocity(Vector3 velocity);
  // The body's own placement: where the last step left it or the game last put it (the
  // transform of a dynamic body shows it smoothed between steps).
  Vector3 Position() const;
  Quaternion Rotation() const;
  // The middle of its colliders, weighted by their size: where forces push it and it turns.
  Vector3 WorldCenterOfMass() const;

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  // A push of the centre of mass away from `position` (lowered by upwardsModifier to lift the
  // body) that falls off linearly with the distance and is nothing beyond `radius`.
  void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<Rigidbody>& t) {
    t.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Method("WakeUp", &Rigidbody::WakeUp)
        .Method("Sleep", &Rigidbody::Sleep);
  }

 private:
  friend class Engine::PhysicsSystem;
  uint32_t physicsSlot_ = 0;  // as Collider's
};

// What a CharacterController touched during its last Move.
enum class CollisionFlags { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) { return CollisionFlags(int(a) | int(b)); }
inline bool Any(CollisionFlags f, CollisionFlags part) { return (int(f) & int(part)) != 0; }

// One contact made during CharacterController::Move.
struct ControllerColliderHit {
  Handle<CharacterController> controller;
  Handle<Collider> collider;  // the collider that was hit
  Vector3 point;
  Vector3 normal;
  // The direction (unit length) and length of the part of the Move that met the collider:
  // across for walls and ledges, straight down when landing.
  Vector3 moveDirection;
  float moveLength = 0;
  Rigidbody* AttachedRigidbody() const;
};

// The player's upright capsule, moved only by Move: it slides along colliders, climbs ledges
// up to stepOffset, and cannot walk up slopes steeper than slopeLimit. Disabled, it leaves
// the world so that its transform can be placed freely.
//
// Level authors set: enabled, height, radius, center, slopeLimit (degrees), stepOffset,
// skinWidth, minMoveDistance. Code may change height and center at any time.
// Each contact of a Move reaches OnControllerColliderHit of the object's behaviours.
// Code calls Move; no methods for hooks.
class CharacterController : public Collider {
 public:
  float height = 2;
  float radius = 0.5f;
  Vector3 center;
  float slopeLimit = 45;
  float stepOffset = 0.3f;
  float skinWidth = 0.08f;
  float minMoveDistance = 0.001f;

  // Moves by `motion` (world units) as far as the colliders allow.
  CollisionFlags Move(Vector3 motion);
  // The displacement really made by the last Move over that frame's time.
  Vector3 Velocity() const { return velocity_; }
  bool IsGrounded() const { return Any(flags_, CollisionFlags::Below); }
  CollisionFlags Flags() const { return flags_; }

  static void Reflect(TypeBuilder<CharacterController>& t) {
    t.Field("height", &CharacterController::height).Range(0, 100)
        .Field("radius", &CharacterController::radius).Range(0, 50)
        .Field("center", &CharacterController::center)
        .Field("slopeLimit", &CharacterController::slopeLimit).Range(0, 180)
        .Field("stepOffset", &CharacterController::stepOffset).Range(0, 100)
        .Field("skinWidth", &CharacterController::skinWidth)
        .Field("minMoveDistance", &CharacterController::minMoveDistance)
        .Base<Collider>();
  }

 private:
  Vector3 velocity_;
  CollisionFlags flags_ = CollisionFlags::None;
};

// The nearest thing a ray met.
struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Handle<Collider> collider;
  Handle<Rigidbody> rigidbody;    // the body the collider is part of, if any
  Handle<GameObject> gameObject;  // the rigid body's object, else the collider's

  static constexpr const char* StructName = "RaycastHit";
  static void Reflect(FieldsBuilder<RaycastHit, RaycastHit>& t) {
    t.Field("point", &RaycastHit::point).Field("normal", &RaycastHit::normal).Field("distance", &RaycastHit::distance);
  }
};

namespace Physics {
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr LayerMask AllLayers{0xFFFFFFFFu};
// Every layer except the project's "Ignore Raycast".
LayerMask DefaultRaycastLayers();

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
             LayerMask layerMask = DefaultRaycastLayers(),
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
             LayerMask layerMask = DefaultRaycastLayers(),
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
             LayerMask layerMask = DefaultRaycastLayers(),
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// Every collider the ray meets, nearest first.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                   LayerMask layerMask = DefaultRaycastLayers(),
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// Every collider touching the sphere, in the order they joined the world (stable for a scene).
std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool CheckSphere(Vector3 center, float radius, LayerMask layerMask = AllLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
}  // namespace Physics

}  // namespace Platform
