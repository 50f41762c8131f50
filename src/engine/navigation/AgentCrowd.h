// The Detour crowd that moves every agent of a level: paths, steering, local avoidance.
// Agents are known by ids that stay valid while the crowd grows.
#pragma once

#include <recastnavigation/DetourCrowd.h>

#include <memory>
#include <vector>

#include "engine/navigation/NavMesh.h"

namespace Engine {

struct AgentMotion {
  float speed = 0;
  float acceleration = 0;
  // Steering around what lies ahead; off for the last steps, where it would shy away from a
  // destination next to a wall.
  bool avoid = true;
  bool operator==(const AgentMotion&) const = default;
};

// How carefully agents steer around each other (see NavMeshSettings).
struct CrowdAvoidance {
  int divisions, rings, depth;
  float neighbourRadii;
};

class AgentCrowd {
 public:
  AgentCrowd(NavMesh& mesh, float agentRadius, float agentHeight, CrowdAvoidance avoidance);
  ~AgentCrowd();
  AgentCrowd(const AgentCrowd&) = delete;
  AgentCrowd& operator=(const AgentCrowd&) = delete;

  // A new agent on the mesh near `position`; -1 when the mesh is not near.
  int Add(Platform::Vector3 position, AgentMotion motion);
  void Remove(int id);
  void SetMotion(int id, AgentMotion motion);
  // Asks for a path to the reachable point nearest `target`; false when the mesh is not near.
  bool SetTarget(int id, Platform::Vector3 target);
  void ClearTarget(int id);
  // Moves every agent by `dt` seconds, in steps short enough that none of them scatters.
  void Update(float dt);

  Platform::Vector3 Position(int id) const;
  // Puts the agent back where the world let it go (slid along a door, say); it walks on from there.
  void Hold(int id, Platform::Vector3 position);
  Platform::Vector3 Velocity(int id) const;
  bool PathPending(int id) const;
  bool HasPath(int id) const;
  // The end of the path, inside the mesh; the requested target until the path is known.
  Platform::Vector3 PathEnd(int id) const;
  // Along the path's corners to its end.
  float RemainingDistance(int id) const;
  int Count() const { return active_; }

 private:
  const dtCrowdAgent& Agent(int id) const;
  dtCrowdAgentParams Params(AgentMotion motion) const;
  void Grow();
  int Place(Platform::Vector3 position, AgentMotion motion);

  struct Slot {
    int index = -1;  // in the Detour crowd; -1 for a free id
    AgentMotion motion;
    bool hasTarget = false;
    Platform::Vector3 target;
  };

  NavMesh& mesh_;
  float radius_, height_;
  CrowdAvoidance avoidance_;
  dtCrowd* crowd_ = nullptr;
  int capacity_ = 0;
  std::vector<Slot> slots_;
  int active_ = 0;
};

}  // namespace Engine
