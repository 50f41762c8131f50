#include "FeatureKinds.h"

#include "player/BasicRigidBodyPush.h"
#include "player/CameraLook.h"
#include "player/CreakingFloor.h"
#include "player/EmptyHandScript.h"
#include "player/FirstPersonController.h"
#include "player/FPSHandRotator.h"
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
}

}  // namespace Gravemoor
