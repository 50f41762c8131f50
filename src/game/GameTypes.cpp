#include "Scripts/AudioManager.h"
#include "Scripts/BasicRigidBodyPush.h"
#include "Scripts/CameraLook.h"
#include "Scripts/FPSHandRotator.h"
#include "Scripts/FirstPersonController.h"
#include "Scripts/GameCanvas.h"
#include "Scripts/GravemoorGameManager.h"
#include "Scripts/HeroPlayerScript.h"
#include "Scripts/SaverScript.h"
#include "Scripts/SimpleJoystick.h"
#include "Scripts/Touchpad.h"

// Every component kind of the game, in one list.
void RegisterGameTypes(Platform::TypeRegistry& registry) {
  using namespace Gravemoor;
  registry.Add<GravemoorGameManager>("GravemoorGameManager")
      .Add<SaverScript>("SaverScript")
      .Add<AudioManager>("AudioManager")
      .Add<HeroPlayerScript>("HeroPlayerScript")
      .Add<FirstPersonController>("FirstPersonController")
      .Add<BasicRigidBodyPush>("BasicRigidBodyPush")
      .Add<CameraLook>("CameraLook")
      .Add<FPSHandRotator>("FPSHandRotator")
      .Add<GameCanvas>("GameCanvas")
      .Add<SimpleJoystick>("SimpleJoystick")
      .Add<Touchpad>("Touchpad");
}
