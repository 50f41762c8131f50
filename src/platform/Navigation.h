// Navigation: a navigation mesh baked from the level's static colliders when the level is
// built, and agents that walk on it. Agents share one crowd, so they steer around each
// other; they move their objects' transforms before the frame's Update, in scaled time
// (a time scale of 0 holds every agent where it is).
#pragma once

#include <limits>

#include "platform/Scene.h"

namespace Engine {
class NavigationSystem;
}

namespace Platform {

// The measurements the level's navigation mesh is baked for. At most one per level, on any
// object; a level without one bakes with these defaults.
//
// Level authors set: agentRadius, agentHeight and agentMaxClimb (units), agentMaxSlope
// (degrees from level ground), cellSize (units; smaller is finer and slower to bake), and how
// carefully agents steer around each other: avoidanceDivisions, avoidanceRings and
// avoidanceDepth (the crowd's adaptive velocity sampling; more is smoother and dearer) and
// neighbourRange (how far, in agent radii, an agent looks for others to avoid). The defaults
// are cheap enough for a phone; Detour's own are 7, 2, 5 and 12.
// It has no methods; the mesh is baked when the level is built.
class NavMeshSettings : public Component {
 public:
  float agentRadius = 0.4f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;
  float cellSize = 0.2f;
  int avoidanceDivisions = 5;
  int avoidanceRings = 2;
  int avoidanceDepth = 1;
  float neighbourRange = 6;

  static void Reflect(TypeBuilder<NavMeshSettings>& t) {
    t.Field("agentRadius", &NavMeshSettings::agentRadius)
        .Field("agentHeight", &NavMeshSettings::agentHeight)
        .Field("agentMaxClimb", &NavMeshSettings::agentMaxClimb)
        .Field("agentMaxSlope", &NavMeshSettings::agentMaxSlope)
        .Field("cellSize", &NavMeshSettings::cellSize)
        .Field("avoidanceDivisions", &NavMeshSettings::avoidanceDivisions)
        .Range(1, 32)
        .Field("avoidanceRings", &NavMeshSettings::avoidanceRings)
        .Range(1, 4)
        .Field("avoidanceDepth", &NavMeshSettings::avoidanceDepth)
        .Range(1, 8)
        .Field("neighbourRange", &NavMeshSettings::neighbourRange)
        .Range(1, 50);
  }
};

// A walker on the navigation mesh: a demon's legs. It keeps its object on the mesh, walks
// towards its destination at up to `speed`, speeding up and slowing down by `acceleration`,
// turns its object towards where it walks at `angularSpeed`, and halts once the remaining
// distance along its path is within `stoppingDistance`. A destination off the mesh becomes
// the nearest point the agent can reach. A disabled agent leaves the crowd and stays put.
//
// Level authors set: speed, angularSpeed (degrees per second), acceleration,
// stoppingDistance, isStopped.
// Code may change any of them at any time (speed 0 holds the agent still), call
// SetDestination and Warp, and read RemainingDistance, Velocity, PathPending and HasPath.
// Hooks have nothing to call on it: everything it does takes a position.
class NavMeshAgent : public Behaviour {
 public:
  float speed = 3.5f;
  float angularSpeed = 120.0f;
  float acceleration = 8.0f;
  float stoppingDistance = 0.0f;
  bool isStopped = false;

  // Asks for a path to `target`; until it is found, PathPending() is true.
  void SetDestination(Vector3 target);
  // The point being walked to: the requested one moved onto the mesh once a path exists.
  Vector3 Destination() const { return destination_; }
  // Moves the agent to `position` at once (onto the mesh nearby), dropping its path.
  void Warp(Vector3 position);

  // Along the path to the destination; infinity while a path is pending, so a fresh
  // destination never reads as "arrived"; 0 without a destination.
  float RemainingDistance() const { return PathPending() ? std::numeric_limits<float>::infinity() : remaining_; }
  Vector3 Velocity() const { return velocity_; }
  bool PathPending() const { return pathPending_; }
  bool HasPath() const { return hasPath_; }

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<NavMeshAgent>& t) {
    t.Field("speed", &NavMeshAgent::speed)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("isStopped", &NavMeshAgent::isStopped);
  }

 private:
  friend class Engine::NavigationSystem;
  Vector3 destination_;
  Vector3 velocity_;
  float remaining_ = 0;
  bool pathPending_ = false;
  bool hasPath_ = false;
  bool destinationChanged_ = false;
  bool warped_ = false;
};

}  // namespace Platform
