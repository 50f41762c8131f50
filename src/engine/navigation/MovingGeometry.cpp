/*
 * Keeps movable colliders out of the navigation mesh and lets agents be tested against them while
 * the game runs. For a bake, DropMovingGeometry removes the triangles that lie inside their
 * bounds. At run time ObstacleCandidates gathers the colliders that might block an agent,
 * AgentObstacles picks those that do at the moment, and InsideObstacle tests one standing place
 * against that list. The bake and the test both rest on WorldBounds, which boxes a collider where
 * it stands when called.
 */
#include "engine/navigation/MovingGeometry.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "platform/Scene.h"
#include "platform/Animation.h"
#include "platform/Navigation.h"
#include "platform/Physics.h"

namespace Engine {

using Platform::Vector3;

namespace {

// Slack for rounding, so that a triangle lying exactly on a face of the box still counts as
// inside.
constexpr float Margin = 0.01f;

struct Bounds {
  // Inside out at first: the first point added becomes both corners, and a box without points
  // contains nothing.
  Vector3 min{1e30f, 1e30f, 1e30f}, max{-1e30f, -1e30f, -1e30f};
  void Add(Vector3 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
  }
  bool Contains(const float* p) const {
    return p[0] >= min.x - Margin && p[0] <= max.x + Margin && p[1] >= min.y - Margin && p[1] <= max.y + Margin &&
           p[2] >= min.z - Margin && p[2] <= max.z + Margin;
  }
};

// Whatever carries the collider about: a kinematic body, an animation, an agent, the player.
bool Moves(const Platform::Collider& c) {
  // A body that is not kinematic does not count by itself; one of the parents below must then
  // carry the collider.
  const Platform::Rigidbody* body = c.AttachedRigidbody();
  return (body && body->isKinematic) || c.GetComponentInParent<Platform::Animation>(true) ||
         c.GetComponentInParent<Platform::Animator>(true) || c.GetComponentInParent<Platform::NavMeshAgent>(true) ||
         c.GetComponentInParent<Platform::CharacterController>(true);
}

// The local box around a collider's shape (a capsule gets the cube around its length).
void LocalBox(const Platform::Collider& c, Vector3& center, Vector3& half) {
  if (auto* box = dynamic_cast<const Platform::BoxCollider*>(&c)) {
    center = box->center, half = box->size * 0.5f;
  } else if (auto* sphere = dynamic_cast<const Platform::SphereCollider*>(&c)) {
    center = sphere->center, half = Vector3::One() * sphere->radius;
  } else if (auto* capsule = dynamic_cast<const Platform::CapsuleCollider*>(&c)) {
    // A radius of 0.5 and a height of 2 give a half size of 1 on each axis, whichever way the
    // capsule lies.
    center = capsule->center, half = Vector3::One() * std::max(capsule->radius, capsule->height / 2);
  }
}

Bounds WorldBounds(const Platform::Collider& c) {
  Bounds bounds;
  const Platform::Transform& t = c.transform();
  if (auto* mesh = dynamic_cast<const Platform::MeshCollider*>(&c)) {
    for (Vector3 v : mesh->vertices) bounds.Add(t.TransformPoint(v));
    return bounds;
  }
  Vector3 center, half;
  LocalBox(c, center, half);
  // The bits of `i` choose the signs: 5 is +x, -y, +z. Each corner is transformed on its own, so a
  // turned box gets a larger upright one: a unit cube turned 45 degrees about y becomes about 1.41
  // wide.
  for (int i = 0; i < 8; ++i)
    bounds.Add(t.TransformPoint(center + Vector3{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                                                 i & 4 ? half.z : -half.z}));
  return bounds;
}

bool MovedByAnAgentOrThePlayer(const Platform::Collider& c) {
  return c.GetComponentInParent<Platform::NavMeshAgent>(true) || c.GetComponentInParent<Platform::CharacterController>(true);
}

}  // namespace

std::vector<ObstacleCandidate> ObstacleCandidates(World& world) {
  std::vector<ObstacleCandidate> candidates;
  for (const Platform::Collider* c : world.Enabled<Platform::Collider>()) {
    if (MovedByAnAgentOrThePlayer(*c)) continue;
    const Platform::Rigidbody* body = c->AttachedRigidbody();
    bool animated = c->GetComponentInParent<Platform::Animation>(true) || c->GetComponentInParent<Platform::Animator>(true);
    // Taken with a body of either kind, because AgentObstacles looks at `isKinematic` anew each
    // time it is called.
    if (body || animated) candidates.push_back({c, body, animated});
  }
  return candidates;
}

// A candidate without a body is there because it is animated, so `k.body` is never read when null.
// The candidates hold plain pointers and must be gathered again once colliders come or go.
void AgentObstacles(const std::vector<ObstacleCandidate>& candidates, std::vector<const Platform::Collider*>& out) {
  out.clear();
  for (const ObstacleCandidate& k : candidates)
    if (!k.collider->isTrigger && (k.animated || k.body->isKinematic)) out.push_back(k.collider);
}

bool InsideObstacle(const std::vector<const Platform::Collider*>& obstacles, const Platform::Transform& agent,
                    Vector3 feet, float radius, float height) {
  // Half way up the body: feet at 0 and a height of 1.8 put it at 0.9.
  Vector3 centre = feet + Vector3{0, height / 2, 0};
  // The box is widened by the radius sideways but not upwards, so an obstacle whose top is level
  // with the feet is not in the way.
  bool near = std::any_of(obstacles.begin(), obstacles.end(), [&](const Platform::Collider* c) {
    Bounds b = WorldBounds(*c);
    return centre.x > b.min.x - radius && centre.x < b.max.x + radius && centre.z > b.min.z - radius &&
           centre.z < b.max.z + radius && feet.y < b.max.y && feet.y + height > b.min.y;
  });
  if (!near) return false;  // the exact test below is a physics query: only near an obstacle
  // The sphere also finds walls and floors, hence the lookup in `obstacles`. Colliders below the
  // agent's own transform are passed over, or it would block itself.
  for (Platform::Collider* c : Platform::Physics::OverlapSphere(centre, radius, Platform::Physics::AllLayers,
                                                                 Platform::QueryTriggerInteraction::Ignore))
    if (std::find(obstacles.begin(), obstacles.end(), c) != obstacles.end() && !c->transform().IsChildOf(agent))
      return true;
  return false;
}

// Triangles are judged by where they lie, not by the collider they came from. Vertices stay even
// when unused, since removing them would shift the indices of the triangles that remain.
void DropMovingGeometry(std::vector<float>& vertices, std::vector<int>& triangles) {
  std::vector<Bounds> moving;
  for (const Platform::Collider* c : Platform::FindObjectsOfType<Platform::Collider>())
    if (c->Enabled() && !c->isTrigger && Moves(*c)) moving.push_back(WorldBounds(*c));
  if (moving.empty()) return;
  auto inMoving = [&](int a, int b, int c) {
    // The three corners must lie in the same box; a floor triangle that merely reaches under a
    // door is kept.
    return std::any_of(moving.begin(), moving.end(), [&](const Bounds& m) {
      return m.Contains(&vertices[size_t(a) * 3]) && m.Contains(&vertices[size_t(b) * 3]) &&
             m.Contains(&vertices[size_t(c) * 3]);
    });
  };
  // Packs the kept triangles in place; `kept` never passes `i`, so nothing unread is overwritten.
  // If the second of three is dropped, the third moves from index 6 to 3 and 6 indices remain.
  size_t kept = 0;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    if (inMoving(triangles[i], triangles[i + 1], triangles[i + 2])) continue;
    std::copy_n(&triangles[i], 3, &triangles[kept]);
    kept += 3;
  }
  triangles.resize(kept);
}

}  // namespace Engine
