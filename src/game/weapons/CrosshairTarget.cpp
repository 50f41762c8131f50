#include "weapons/CrosshairTarget.h"

#include "core/GameContext.h"
#include "demons/DemonScript.h"
#include "hud/GameCanvas.h"
#include "platform/Camera.h"
#include "platform/Physics.h"

using namespace Platform;

namespace Gravemoor {

DemonScript* DemonUnderCrosshair(float reach) {
  Camera* camera = Camera::Main();
  const GameCanvas* hud = Game().hud;
  if (!camera || !hud || !hud->Crosshair) return nullptr;
  const Vector3 at = hud->Crosshair->transform().Position();
  RaycastHit hit;
  // Pickup spheres, save points and other trigger volumes are invisible: a shot or a swing
  // passes through them to what the player aims at.
  if (!Physics::Raycast(camera->ScreenPointToRay({at.x, at.y}), hit, reach, Physics::DefaultRaycastLayers(),
                        QueryTriggerInteraction::Ignore))
    return nullptr;
  // The collider's own object: a demon's capsule sits on the object that carries it.
  return hit.collider ? hit.collider->gameObject().GetComponent<DemonScript>() : nullptr;
}

}  // namespace Gravemoor
