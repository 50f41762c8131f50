// Colliders the game moves (door leaves and drawers played by animations, kinematic bodies,
// demons and the player themselves) stand where they were at load only for a while: baked into the mesh, a closed door would
// shut its doorway for good. Their triangles are left out of the bake.
#pragma once

#include <vector>

#include "platform/Physics.h"

namespace Engine {

class World;

// Removes from the soup every triangle that lies within the bounds of a moving collider.
void DropMovingGeometry(std::vector<float>& vertices, std::vector<int>& triangles);

// A collider that may stand in agents' way: under a rigid body or an animation, and not
// carried by an agent (whom the crowd steers around) or the player (whom demons walk up to).
struct ObstacleCandidate {
  const Platform::Collider* collider;
  const Platform::Rigidbody* body;  // the one it is part of, if any
  bool animated;
};
// Every such collider of the level; it changes only with the level's structure.
std::vector<ObstacleCandidate> ObstacleCandidates(World& world);
// The solid colliders the mesh leaves out that agents must walk around now: door leaves and
// props moved by animations or kinematic bodies.
void AgentObstacles(const std::vector<ObstacleCandidate>& candidates, std::vector<const Platform::Collider*>& out);
// Whether a standing agent of `radius` and `height` at `feet` would be inside an obstacle.
bool InsideObstacle(const std::vector<const Platform::Collider*>& obstacles, const Platform::Transform& agent,
                    Platform::Vector3 feet, float radius, float height);

}  // namespace Engine
