/*
 * Enters the player's behaviours in the type registry under their text names, then states what two
 * of them rely on: components on the same object and entries of the level's GameContext.
 */
#include "FeatureKinds.h"

#include "core/GravemoorGameManager.h"
#include "hud/SimpleJoystick.h"
#include "hud/Touchpad.h"
#include "platform/Physics.h"
#include "player/BasicRigidBodyPush.h"
#include "player/CameraLook.h"
#include "player/CreakingFloor.h"
#include "player/EmptyHandScript.h"
#include "player/FPSHandRotator.h"
#include "player/FirstPersonController.h"
#include "player/HeroPlayerScript.h"

namespace Gravemoor {

void RegisterPlayerKinds(Platform::TypeRegistry& registry) {
  registry
      .Add<HeroPlayerScript>("HeroPlayerScript")
      .Add<FirstPersonController>("FirstPersonController")
      .Add<BasicRigidBodyPush>("BasicRigidBodyPush")
      .Add<CameraLook>("CameraLook")
      .Add<FPSHandRotator>("FPSHandRotator")
      .Add<EmptyHandScript>("EmptyHandScript")
      .Add<CreakingFloor>("CreakingFloor");
  // The joystick is wrapped in UnderTouch, so it is a need of the touch scheme alone, while the
  // CharacterController and the manager are needed in either scheme.
  DeclareNeeds<FirstPersonController>({OnItsObject<Platform::CharacterController>(), InLevel(&GameContext::manager),
                                       UnderTouch(InLevel(&GameContext::joystick))});
  DeclareNeeds<CameraLook>({InLevel(&GameContext::manager), UnderTouch(InLevel(&GameContext::touchpad))});
}

}  // namespace Gravemoor
