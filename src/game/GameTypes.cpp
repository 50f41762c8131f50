#include "GameTypes.h"

#include <mutex>

#include "Scripts/AudioManager.h"
#include "Scripts/BaseballScript.h"
#include "Scripts/BasicRigidBodyPush.h"
#include "Scripts/CameraLook.h"
#include "Scripts/EntranceScript.h"
#include "Scripts/FPSHandRotator.h"
#include "Scripts/FirstPersonController.h"
#include "Scripts/GameCanvas.h"
#include "Scripts/GravemoorGameManager.h"
#include "Scripts/HeroPlayerScript.h"
#include "Scripts/HorrorDetector.h"
#include "Scripts/HorrorItem.h"
#include "Scripts/MainMenuCanvas.h"
#include "Scripts/NoteScript.h"
#include "Scripts/PistolScript.h"
#include "Scripts/SaverScript.h"
#include "Scripts/SettingsScript.h"
#include "Scripts/ShakableObject.h"
#include "Scripts/ShowCursorOnEnable.h"
#include "Scripts/SimpleJoystick.h"
#include "Scripts/ThunderManager.h"
#include "Scripts/Touchpad.h"
#include "Timer.h"
#include "YouWin.h"

// Every component kind of the game, in one list.
void RegisterGameTypes() {
  static std::once_flag once;
  std::call_once(once, [] {
    using namespace Gravemoor;
    Platform::TypeRegistry::Global()
      .Add<GravemoorGameManager>("GravemoorGameManager")
      .Add<SaverScript>("SaverScript")
      .Add<AudioManager>("AudioManager")
      .Add<HeroPlayerScript>("HeroPlayerScript")
      .Add<FirstPersonController>("FirstPersonController")
      .Add<BasicRigidBodyPush>("BasicRigidBodyPush")
      .Add<CameraLook>("CameraLook")
      .Add<FPSHandRotator>("FPSHandRotator")
      .Add<GameCanvas>("GameCanvas")
      .Add<SimpleJoystick>("SimpleJoystick")
      .Add<Touchpad>("Touchpad")
      // Weapons and notes.
      .Add<PistolScript>("PistolScript")
      .Add<BaseballScript>("BaseballScript")
      .Add<NoteScript>("NoteScript")
      // Settings, menu, time limit and goal.
      .Add<SettingsScript>("SettingsScript")
      .Add<MainMenuCanvas>("MainMenuCanvas")
      .Add<::Timer>("Timer")
      .Add<::YouWin>("YouWin")
      .Add<ShowCursorOnEnable>("ShowCursorOnEnable")
      // Atmosphere: storm and scares.
      .Add<ThunderManager>("ThunderManager")
      .Add<EntranceScript>("EntranceScript")
      .Add<HorrorItem>("HorrorItem")
      .Add<HorrorDetector>("HorrorDetector")
      .Add<ShakableObject>("ShakableObject");
  });
}
