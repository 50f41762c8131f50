/*
 * Steers agents over a NavMesh with a Detour crowd, behind ids that outlive that crowd. An id is a
 * position in `slots_`, and the slot holds the agent's current Detour index plus the motion and
 * target needed to create it anew. When the crowd is full, Grow builds a larger one from the
 * slots, so Detour indices change and ids do not. Targets and motions are handed over between
 * updates; Update then moves the agents, and the path getters read what Detour last worked out.
 */
#include "engine/navigation/AgentCrowd.h"

#include <recastnavigation/DetourCommon.h>

#include <algorithm>
#include <cmath>

namespace Engine {

using Platform::Vector3;

namespace {

constexpr int InitialCapacity = 64;
// Longer crowd steps let agents overshoot corners and push each other apart.
constexpr float MaxStep = 1.0f / 30;
// At most 4/30 s, about 0.133 s, is simulated per Update; a longer frame loses the rest.
constexpr int MaxStepsPerUpdate = 4;
// How far from a target point the mesh is searched for the reachable point nearest it.
constexpr Vector3 TargetSearch{8, 8, 8};

Vector3 ToVector(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace

// The crowd keeps using `mesh`, which must outlive it.
AgentCrowd::AgentCrowd(NavMesh& mesh, float agentRadius, float agentHeight, CrowdAvoidance avoidance)
    : mesh_(mesh), radius_(agentRadius), height_(agentHeight), avoidance_(avoidance) {
  // With no crowd yet and a capacity of 0, this makes the first one, for 64 agents.
  Grow();
}

AgentCrowd::~AgentCrowd() { dtFreeCrowd(crowd_); }

dtCrowdAgentParams AgentCrowd::Params(AgentMotion motion) const {
  // Zeroed, so the avoidance type stays 0, the very set of parameters that Grow adjusts.
  dtCrowdAgentParams p{};
  p.radius = radius_;
  p.height = height_;
  p.maxAcceleration = std::max(motion.acceleration, 0.0f);
  p.maxSpeed = std::max(motion.speed, 0.0f);
  // Wider, the neighbour search in a crowded room costs more than all the rest of the update.
  p.collisionQueryRange = radius_ * avoidance_.neighbourRadii;
  p.pathOptimizationRange = radius_ * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  (motion.avoid ? DT_CROWD_OBSTACLE_AVOIDANCE : 0);
  return p;
}

// A fresh Detour crowd of twice the size, holding every agent where it was, with its target.
void AgentCrowd::Grow() {
  dtCrowd* old = crowd_;
  capacity_ = capacity_ ? capacity_ * 2 : InitialCapacity;
  crowd_ = dtAllocCrowd();
  crowd_->init(capacity_, radius_, &mesh_.Detour());
  // Detour's defaults are copied first, so only the three adaptive values differ from them.
  dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
  avoidance.adaptiveDivs = static_cast<unsigned char>(avoidance_.divisions);
  avoidance.adaptiveRings = static_cast<unsigned char>(avoidance_.rings);
  avoidance.adaptiveDepth = static_cast<unsigned char>(avoidance_.depth);
  crowd_->setObstacleAvoidanceParams(0, &avoidance);
  if (!old) return;
  for (Slot& slot : slots_) {
    if (slot.index < 0) continue;
    // Read from the old crowd, which therefore has to live until the loop is done.
    const dtCrowdAgent* agent = old->getAgent(slot.index);
    dtCrowdAgentParams params = Params(slot.motion);
    // The new index must be in the slot before SetTarget, which addresses the agent in the new
    // crowd through it. Paths do not carry over, so the target is requested again.
    slot.index = crowd_->addAgent(agent->npos, &params);
    if (slot.hasTarget) SetTarget(int(&slot - slots_.data()), slot.target);
  }
  dtFreeCrowd(old);
}

// Returns a Detour index, not an id. The mesh is searched before the crowd may grow, so a position
// off the mesh costs no rebuild.
int AgentCrowd::Place(Vector3 position, AgentMotion motion) {
  dtPolyRef polygon;
  Vector3 onMesh;
  if (!mesh_.Nearest(position, {radius_ * 4, height_, radius_ * 4}, polygon, onMesh)) return -1;
  if (active_ == capacity_) Grow();
  dtCrowdAgentParams params = Params(motion);
  return crowd_->addAgent(&onMesh.x, &params);
}

int AgentCrowd::Add(Vector3 position, AgentMotion motion) {
  int index = Place(position, motion);
  if (index < 0) return -1;
  // Counted only once placed. The slot too is filled after Place, so a Grow in there does not meet
  // the newcomer and add it twice.
  ++active_;
  // Freed ids are handed out again, lowest first, so a caller must forget an id once it has
  // removed it.
  auto free = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.index < 0; });
  if (free == slots_.end()) free = slots_.insert(slots_.end(), Slot{});
  *free = Slot{index, motion, false, {}};
  return int(free - slots_.begin());
}

void AgentCrowd::Remove(int id) {
  crowd_->removeAgent(slots_[size_t(id)].index);
  slots_[size_t(id)] = Slot{};
  --active_;
}

void AgentCrowd::SetMotion(int id, AgentMotion motion) {
  Slot& slot = slots_[size_t(id)];
  slot.motion = motion;
  dtCrowdAgentParams params = Params(motion);
  crowd_->updateAgentParameters(slot.index, &params);
}

// On a miss the slot keeps its former target. The raw `target` is stored rather than the point on
// the mesh, and Grow repeats the search from it.
bool AgentCrowd::SetTarget(int id, Vector3 target) {
  dtPolyRef polygon;
  Vector3 onMesh;
  if (!mesh_.Nearest(target, TargetSearch, polygon, onMesh)) return false;
  Slot& slot = slots_[size_t(id)];
  slot.hasTarget = true;
  slot.target = target;
  return crowd_->requestMoveTarget(slot.index, polygon, &onMesh.x);
}

void AgentCrowd::ClearTarget(int id) {
  Slot& slot = slots_[size_t(id)];
  // Otherwise the next Grow would send the agent off to the old target again.
  slot.hasTarget = false;
  crowd_->resetMoveTarget(slot.index);
}

void AgentCrowd::Update(float dt) {
  if (dt <= 0) return;
  // A `dt` of 0.05 gives two steps of 0.025. A `dt` of 0.2 would need six, is held to four, and
  // each is then cut from 0.05 to 1/30.
  int steps = std::min(int(std::ceil(dt / MaxStep)), MaxStepsPerUpdate);
  float step = std::min(dt / float(steps), MaxStep);
  for (int i = 0; i < steps; ++i) crowd_->update(step, nullptr);
}

// The reference lasts only until the next Add, which may grow the crowd and free the old one.
const dtCrowdAgent& AgentCrowd::Agent(int id) const { return *crowd_->getAgent(slots_[size_t(id)].index); }

Vector3 AgentCrowd::Position(int id) const { return ToVector(Agent(id).npos); }
Vector3 AgentCrowd::Velocity(int id) const { return ToVector(Agent(id).vel); }

// Only the position is written; velocity, target and path stay as they were.
void AgentCrowd::Hold(int id, Vector3 position) {
  dtCrowdAgent* agent = crowd_->getEditableAgent(slots_[size_t(id)].index);
  const float p[3] = {position.x, position.y, position.z};
  dtVcopy(agent->npos, p);
}

bool AgentCrowd::PathPending(int id) const {
  unsigned char state = Agent(id).targetState;
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool AgentCrowd::HasPath(int id) const { return Agent(id).targetState == DT_CROWDAGENT_TARGET_VALID; }

Vector3 AgentCrowd::PathEnd(int id) const {
  const dtCrowdAgent& agent = Agent(id);
  return HasPath(id) ? ToVector(agent.corridor.getTarget()) : ToVector(agent.targetPos);
}

float AgentCrowd::RemainingDistance(int id) const {
  const dtCrowdAgent& agent = Agent(id);
  // 0 also means that no path is known, so it tells of an arrival only together with HasPath.
  if (!HasPath(id)) return 0;
  float distance = 0;
  const float* from = agent.npos;
  for (int i = 0; i < agent.ncorners; ++i) {
    distance += dtVdist(from, &agent.cornerVerts[i * 3]);
    from = &agent.cornerVerts[i * 3];
  }
  // Only the next few corners are known; the rest of the way counts as a straight line.
  bool reachesEnd = agent.ncorners > 0 && (agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END);
  // With corners 3 and then 4 further on, and the path's end 10 beyond the last, the result is 17.
  if (!reachesEnd) distance += dtVdist(from, agent.corridor.getTarget());
  return distance;
}

}  // namespace Engine
