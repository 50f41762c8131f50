// Navigation for the running level: bakes (or reads from the cache) the level's mesh when
// it is built (in a level without agents, when the first one appears), keeps every enabled
// NavMeshAgent in one crowd, and moves their objects before the frame's Update.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/navigation/AgentCrowd.h"
#include "engine/navigation/MovingGeometry.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/EngineSystem.h"
#include "platform/Navigation.h"

namespace Engine {

class NavigationSystem : public EngineSystem {
 public:
  // Appends the level's static triangles (see CollectStaticGeometry).
  using GeometrySource = std::function<void(World&, std::vector<float>& vertices, std::vector<int>& triangles)>;

  explicit NavigationSystem(GeometrySource geometry);
  ~NavigationSystem() override;
  const char* Name() const override { return "navigation"; }
  FrameProfile::Part ProfilePart() const override { return FrameProfile::Crowd; }

  void LevelBuilt(World& world) override;
  void LevelUnloading(World& world) override;
  void BeforeUpdate(World& world, float dt) override;
  void Dump(World& world, nlohmann::json& snapshot) override;

  // Called by agents as they are enabled and disabled.
  void Join(Platform::NavMeshAgent& agent);
  void Leave(Platform::NavMeshAgent& agent);

  // What the last level build did, for tools and tests.
  struct BakeReport {
    bool fromCache = false;
    int polygons = 0;
  };
  const BakeReport& LastBake() const { return report_; }
  // The level's mesh (nullptr without one), for debug drawing.
  const NavMesh* Mesh() const { return mesh_.get(); }

 private:
  struct Walker {
    Platform::NavMeshAgent* agent = nullptr;
    int id = -1;  // in the crowd; -1 while the agent is off the mesh
    AgentMotion motion;
    uint32_t placedVersion = 0;  // the transform's version when the crowd last moved it
    bool requested = false;      // a target was given to the crowd
    Platform::Vector3 target;    // that target, as the agent asked for it
    Platform::Vector3 end;       // where the crowd's path to it ends
    bool arrived = false;
  };

  void Bake(World& world);
  std::unique_ptr<NavMesh> LoadOrBake(World& world, const Platform::NavMeshSettings& settings);
  void Place(Walker& walker);
  void Unplace(Walker& walker);
  void Steer(Walker& walker);
  void Request(Walker& walker);
  bool MovedByCode(const Walker& walker) const;
  void ReadBack(Walker& walker, float dt, const std::vector<const Platform::Collider*>& obstacles);
  Platform::Vector3 AroundObstacles(const Walker& walker, Platform::Vector3 from, Platform::Vector3 to,
                                    const std::vector<const Platform::Collider*>& obstacles) const;
  float ArrivalDistance(const Platform::NavMeshAgent& agent) const;
  AgentMotion MotionFor(const Walker& walker) const;

  GeometrySource geometry_;
  std::vector<ObstacleCandidate> candidates_;  // as of the scene structure candidatesVersion_
  uint64_t candidatesVersion_ = ~0ull;
  std::vector<const Platform::Collider*> obstacles_;
  std::unique_ptr<NavMesh> mesh_;
  std::unique_ptr<AgentCrowd> crowd_;
  std::vector<Walker> walkers_;
  float agentRadius_ = 0;
  float agentHeight_ = 2;
  bool levelBuilt_ = false;  // a level is up and its agents may join
  bool baked_ = false;
  BakeReport report_;
};

}  // namespace Engine
