/*
 * Notes an agent's orders and path state in its fields and signs it on and off with the world's
 * NavigationSystem, if there is one; no path is sought here.
 */
#include "platform/Navigation.h"

#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/World.h"

namespace Platform {

void NavMeshAgent::SetDestination(Vector3 target) {
  destination_ = target;
  destinationChanged_ = true;
  // Set at once, so that a caller asking right after sees a path on its way.
  pathPending_ = true;
}

void NavMeshAgent::Warp(Vector3 position) {
  transform().SetPosition(position);
  warped_ = true;
  // Also drops a destination that has not been taken up yet.
  destinationChanged_ = pathPending_ = hasPath_ = false;
  remaining_ = 0;
  velocity_ = {};
}

void NavMeshAgent::OnEnable() {
  if (auto* navigation = Engine::World::CurrentService<Engine::NavigationSystem>()) navigation->Join(*this);
}

void NavMeshAgent::OnDisable() {
  if (auto* navigation = Engine::World::CurrentService<Engine::NavigationSystem>()) navigation->Leave(*this);
}

}  // namespace Platform
