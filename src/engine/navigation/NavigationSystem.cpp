#include "engine/navigation/NavigationSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/navigation/MovingGeometry.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/scene/World.h"

namespace Engine {

using Platform::NavMeshAgent;
using Platform::NavMeshSettings;
using Platform::Vector3;
namespace Log = Platform::Log;

namespace {

// The crowd slows agents down as they near the end and would creep on forever without this.
constexpr float ArrivalTolerance = 0.05f;
// A destination this close to the one being walked to is the same destination.
constexpr float SameTarget = 0.01f;
// An object put further than this from its agent by other code has been moved on purpose;
// smaller nudges (a body settling) are undone by the crowd.
constexpr float TeleportDistance = 0.5f;

// Within this many agent radii of the end of its path an agent walks straight in.
constexpr float FinalApproachRadii = 3;

// What code reads: the last few centimetres the crowd would creep forever count as there.
float Reported(float remaining) { return remaining < ArrivalTolerance ? 0 : remaining; }

// The level's settings, or the defaults when it has none or they cannot be baked.
const NavMeshSettings& LevelSettings() {
  static const NavMeshSettings defaults;
  auto all = Platform::FindObjectsOfType<NavMeshSettings>(true);
  if (all.empty()) return defaults;
  const NavMeshSettings& chosen = *all.front();
  if (all.size() > 1)
    Log::Warning("navigation: the level has ", all.size(), " NavMeshSettings; using the one on '",
                 chosen.gameObject().Path(), "'");
  if (std::string problem = CheckNavMeshSettings(chosen); !problem.empty()) {
    Log::Error("navigation: NavMeshSettings on '", chosen.gameObject().Path(), "': ", problem,
               "; baking with the default settings");
    return defaults;
  }
  return chosen;
}

// Within what Detour's sampling patterns hold, whatever code set.
CrowdAvoidance AvoidanceOf(const NavMeshSettings& s) {
  return {std::clamp(s.avoidanceDivisions, 1, 32), std::clamp(s.avoidanceRings, 1, 4), std::clamp(s.avoidanceDepth, 1, 8),
          std::clamp(s.neighbourRange, 1.0f, 50.0f)};
}

std::string LevelName(const World& world) {
  return world.ActiveLevelName().empty() ? std::string("level") : world.ActiveLevelName();
}

}  // namespace

NavigationSystem::NavigationSystem(GeometrySource geometry) : geometry_(std::move(geometry)) {}

NavigationSystem::~NavigationSystem() = default;

// Levels without agents (menus) skip the bake until an agent appears in them.
void NavigationSystem::LevelBuilt(World& world) {
  crowd_.reset();
  mesh_.reset();
  report_ = {};
  levelBuilt_ = true;
  baked_ = false;
  if (!Platform::FindObjectsOfType<NavMeshAgent>(true).empty() ||
      !Platform::FindObjectsOfType<NavMeshSettings>(true).empty())
    Bake(world);
}

void NavigationSystem::Bake(World& world) {
  baked_ = true;
  const NavMeshSettings& settings = LevelSettings();
  auto start = std::chrono::steady_clock::now();
  mesh_ = LoadOrBake(world, settings);
  if (!mesh_) return;
  report_.polygons = mesh_->PolygonCount();
  Log::Info("navigation: level '", LevelName(world), "' has ", report_.polygons, " walkable polygons (",
            report_.fromCache ? "cached" : "baked", " in ",
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(), " ms)");
  agentRadius_ = settings.agentRadius;
  agentHeight_ = settings.agentHeight;
  crowd_ = std::make_unique<AgentCrowd>(*mesh_, settings.agentRadius, settings.agentHeight,
                                        AvoidanceOf(settings));
  for (Walker& walker : walkers_) Place(walker);
}

std::unique_ptr<NavMesh> NavigationSystem::LoadOrBake(World& world, const NavMeshSettings& settings) {
  std::vector<float> vertices;
  std::vector<int> triangles;
  geometry_(world, vertices, triangles);
  DropMovingGeometry(vertices, triangles);
  const uint64_t key = NavMeshKey(vertices, triangles, settings);
  const std::filesystem::path file = NavMeshCacheFile(LevelName(world));
  std::vector<unsigned char> cached;
  std::string error;
  CacheRead read = file.empty() ? CacheRead::Missing : ReadNavMeshCache(file, key, cached);
  if (read == CacheRead::Hit) {
    if (auto mesh = NavMesh::Create(cached, error)) {
      report_.fromCache = true;
      return mesh;
    }
    read = CacheRead::Corrupt;
  }
  if (read == CacheRead::Corrupt) Log::Warning("navigation: the cached mesh ", file.string(), " is damaged; baking again");

  BakedNavMesh baked;
  if (!BakeNavMesh(vertices, triangles, settings, baked, error)) {
    Log::Error("navigation: cannot bake level '", LevelName(world), "': ", error, "; its agents stay where they are");
    return nullptr;
  }
  if (baked.data.empty()) {
    Log::Warning("navigation: level '", LevelName(world), "' has no walkable ground; its agents stay where they are");
    return nullptr;
  }
  auto mesh = NavMesh::Create(baked.data, error);
  if (!mesh) {
    Log::Error("navigation: level '", LevelName(world), "': ", error);
    return nullptr;
  }
  if (!file.empty() && !WriteNavMeshCache(file, key, baked.data, error))
    Log::Warning("navigation: ", error, "; the mesh is baked again next time");
  return mesh;
}

void NavigationSystem::LevelUnloading(World&) {
  levelBuilt_ = baked_ = false;
  walkers_.clear();  // their objects go with the level
  crowd_.reset();
  mesh_.reset();
}

void NavigationSystem::Join(NavMeshAgent& agent) {
  Walker walker;
  walker.agent = &agent;
  walkers_.push_back(walker);
  if (levelBuilt_ && !baked_) Bake(World::Current());
  else Place(walkers_.back());
}

void NavigationSystem::Leave(NavMeshAgent& agent) {
  auto it = std::find_if(walkers_.begin(), walkers_.end(), [&](const Walker& w) { return w.agent == &agent; });
  if (it == walkers_.end()) return;
  Unplace(*it);
  // Back in the crowd, it walks on to the destination it had.
  agent.destinationChanged_ = agent.hasPath_ || agent.pathPending_;
  agent.velocity_ = {};
  *it = walkers_.back();
  walkers_.pop_back();
}

void NavigationSystem::Place(Walker& walker) {
  if (!crowd_) return;
  NavMeshAgent& agent = *walker.agent;
  walker.motion = MotionFor(walker);
  walker.id = crowd_->Add(agent.transform().Position(), walker.motion);
  walker.placedVersion = agent.transform().Version();
  if (walker.id < 0)
    Log::Warning("navigation: '", agent.gameObject().Path(), "' is not on the navigation mesh; it stays where it is");
}

void NavigationSystem::Unplace(Walker& walker) {
  if (walker.id >= 0) crowd_->Remove(walker.id);
  walker.id = -1;
  walker.requested = false;
  walker.arrived = false;
}

void NavigationSystem::BeforeUpdate(World& world, float dt) {
  for (Walker& walker : walkers_) Steer(walker);
  if (!crowd_) return;
  crowd_->Update(dt);
  if (candidatesVersion_ != world.StructureVersion()) {
    candidates_ = ObstacleCandidates(world);
    candidatesVersion_ = world.StructureVersion();
  }
  AgentObstacles(candidates_, obstacles_);
  for (Walker& walker : walkers_) ReadBack(walker, dt, obstacles_);
}

// Doors and props the mesh leaves out stop an agent: it slides along them, one axis at a time,
// or waits where it was.
Vector3 NavigationSystem::AroundObstacles(const Walker& walker, Vector3 from, Vector3 to,
                                          const std::vector<const Platform::Collider*>& obstacles) const {
  const Platform::Transform& self = walker.agent->transform();
  auto free = [&](Vector3 p) { return !InsideObstacle(obstacles, self, p, agentRadius_ * 0.9f, agentHeight_); };
  if (obstacles.empty() || free(to)) return to;
  const Vector3 alongX{to.x, to.y, from.z}, alongZ{from.x, to.y, to.z};
  const bool xFirst = std::fabs(to.x - from.x) >= std::fabs(to.z - from.z);
  for (Vector3 slid : {xFirst ? alongX : alongZ, xFirst ? alongZ : alongX})
    if (free(slid)) return slid;
  return {from.x, to.y, from.z};
}

// Hands the crowd what code changed on the agent since the last frame.
void NavigationSystem::Steer(Walker& walker) {
  NavMeshAgent& agent = *walker.agent;
  if (crowd_ && (agent.warped_ || MovedByCode(walker))) {
    // A warp drops the path; an object moved by other code walks on from where it was put.
    agent.destinationChanged_ = !agent.warped_ && (agent.destinationChanged_ || walker.requested);
    agent.warped_ = false;
    Unplace(walker);
    Place(walker);
  }
  if (walker.id < 0) {
    agent.destinationChanged_ = agent.pathPending_ = agent.hasPath_ = false;
    return;
  }
  if (AgentMotion motion = MotionFor(walker); !(motion == walker.motion)) {
    walker.motion = motion;
    crowd_->SetMotion(walker.id, motion);
  }
  if (agent.destinationChanged_) Request(walker);
}

bool NavigationSystem::MovedByCode(const Walker& walker) const {
  const Platform::Transform& transform = walker.agent->transform();
  if (transform.Version() == walker.placedVersion) return false;
  return walker.id < 0 || Vector3::Distance(transform.Position(), crowd_->Position(walker.id)) > TeleportDistance;
}

void NavigationSystem::Request(Walker& walker) {
  NavMeshAgent& agent = *walker.agent;
  agent.destinationChanged_ = false;
  const Vector3 target = agent.destination_;
  // Sending the same destination again (as patrols do) keeps the path and any arrival.
  const bool same = walker.requested && Vector3::Distance(target, walker.target) < SameTarget;
  const bool stillThere = !walker.arrived || agent.remaining_ <= ArrivalDistance(agent);
  if (same && stillThere) {
    agent.pathPending_ = !walker.arrived && crowd_->PathPending(walker.id);
    agent.destination_ = walker.end;
    return;
  }
  walker.requested = crowd_->SetTarget(walker.id, target);
  walker.target = walker.end = target;
  walker.arrived = false;
  agent.pathPending_ = walker.requested;
  agent.hasPath_ = false;
  if (walker.requested) return;
  // Nowhere near the mesh: the agent gives up its old path and waits for another destination.
  crowd_->ClearTarget(walker.id);
  agent.remaining_ = 0;
}

// Brakes in time to halt at the stopping distance instead of sliding past it.
AgentMotion NavigationSystem::MotionFor(const Walker& walker) const {
  const NavMeshAgent& agent = *walker.agent;
  const bool approaching = walker.requested && !walker.arrived && agent.hasPath_;
  const float left = approaching ? agent.remaining_ : std::numeric_limits<float>::infinity();
  const float braking = std::max(left - agent.stoppingDistance, 0.0f);
  const float speed = std::min(agent.isStopped ? 0.0f : agent.speed,
                               std::sqrt(2 * std::max(agent.acceleration, 0.0f) * braking));
  return {speed, agent.acceleration, left > FinalApproachRadii * agentRadius_};
}

float NavigationSystem::ArrivalDistance(const NavMeshAgent& agent) const {
  return std::max(agent.stoppingDistance, ArrivalTolerance);
}

// Moves the object to where the crowd put its agent and refreshes what code reads.
void NavigationSystem::ReadBack(Walker& walker, float dt, const std::vector<const Platform::Collider*>& obstacles) {
  if (walker.id < 0) return;
  NavMeshAgent& agent = *walker.agent;
  Platform::Transform& transform = agent.transform();
  const Vector3 walked = crowd_->Position(walker.id), velocity = crowd_->Velocity(walker.id);
  const Vector3 position = AroundObstacles(walker, transform.Position(), walked, obstacles);
  if (!(position == walked)) crowd_->Hold(walker.id, position);
  transform.SetPosition(position);
  const Vector3 heading{velocity.x, 0, velocity.z};
  if (heading.SqrMagnitude() > 0.01f && dt > 0) {
    auto facing = Platform::Quaternion::LookRotation(heading);
    transform.SetRotation(Platform::Quaternion::RotateTowards(transform.Rotation(), facing, agent.angularSpeed * dt));
  }
  walker.placedVersion = transform.Version();
  agent.velocity_ = velocity;
  if (walker.arrived) {
    agent.remaining_ = Reported(Vector3::Distance(position, agent.destination_));
    return;
  }
  agent.pathPending_ = crowd_->PathPending(walker.id);
  agent.hasPath_ = crowd_->HasPath(walker.id);
  if (!agent.hasPath_) return;
  agent.destination_ = walker.end = crowd_->PathEnd(walker.id);
  agent.remaining_ = Reported(crowd_->RemainingDistance(walker.id));
  if (agent.remaining_ <= ArrivalDistance(agent)) {
    crowd_->ClearTarget(walker.id);
    walker.arrived = true;
  }
}

void NavigationSystem::Dump(World&, nlohmann::json& snapshot) {
  nlohmann::json agents = nlohmann::json::array();
  for (const Walker& walker : walkers_) {
    const NavMeshAgent& a = *walker.agent;
    const Vector3 d = a.Destination(), v = a.Velocity();
    agents.push_back({{"object", a.gameObject().Path()},
                      {"onMesh", walker.id >= 0},
                      {"destination", {d.x, d.y, d.z}},
                      {"velocity", {v.x, v.y, v.z}},
                      {"remainingDistance", a.PathPending() ? nlohmann::json() : nlohmann::json(a.RemainingDistance())},
                      {"pathPending", a.PathPending()},
                      {"hasPath", a.HasPath()}});
  }
  snapshot["navigation"] = {{"polygons", report_.polygons}, {"fromCache", report_.fromCache}, {"agents", agents}};
}

}  // namespace Engine
