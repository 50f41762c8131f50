/*
 * Fills the global type registry with the game's component classes and then registers the level
 * rules, all in one guarded call. Each Add ties a C++ class to the name it is registered under. A
 * new component needs its header included here, since Add takes the class itself as template
 * argument, and its own entry in the chain.
 */
#include "GameTypes.h"

#include "LevelRules.h"

#include <mutex>

#include "Scripts/AudioManager.h"
#include "Scripts/BaseballScript.h"
#include "Scripts/BasicRigidBodyPush.h"
#include "Scripts/BlinkEffect.h"
#include "Scripts/BoxScript.h"
#include "Scripts/CabinetScript.h"
#include "Scripts/CameraLook.h"
#include "Scripts/ChestScript.h"
#include "Scripts/DemonScript.h"
#include "Scripts/DoorScript.h"
#include "Scripts/DrawerScript.h"
#include "Scripts/EmptyHandScript.h"
#include "Scripts/EnemySpawnerScript.h"
#include "Scripts/EntranceScript.h"
#include "Scripts/FPSHandRotator.h"
#include "Scripts/FirstPersonController.h"
#include "Scripts/FlashLightScript.h"
#include "Scripts/FlickableObject.h"
#include "Scripts/GameCanvas.h"
#include "Scripts/GravemoorGameManager.h"
#include "Scripts/HeroPlayerScript.h"
#include "Scripts/HideScript.h"
#include "Scripts/HorrorDetector.h"
#include "Scripts/HorrorItem.h"
#include "Scripts/InventoryManager.h"
#include "Scripts/ItemScript.h"
#include "Scripts/ItemToMaintainScript.h"
#include "Scripts/KeyScript.h"
#include "Scripts/LadderScript.h"
#include "Scripts/LightFlicker.h"
#include "Scripts/LockManager.h"
#include "Scripts/MainMenuCanvas.h"
#include "Scripts/NoteScript.h"
#include "Scripts/PistolAmmoScript.h"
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

// Every component kind of the game, in one list, then the game's level checks.
void RegisterGameTypes() {
  // Shared by every call in the process, as a function-local static: once it is set, a further
  // call returns without registering anything again.
  static std::once_flag once;
  // A thread that calls while another is still registering waits here until that run is done, so
  // on return the types and rules are in place whichever thread did the work. If the lambda
  // throws, the flag stays unset and the next call starts again from the first Add.
  std::call_once(once, [] {
    using namespace Gravemoor;
    // Each string repeats its class's name but is written separately, so renaming a class leaves
    // the registered name as it was until the string is edited too. Timer and YouWin carry a
    // leading :: because they are global classes, outside the Gravemoor namespace.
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
      .Add<EmptyHandScript>("EmptyHandScript")
      // demons and atmosphere
      .Add<DemonScript>("DemonScript")
      .Add<EnemySpawnerScript>("EnemySpawnerScript")
      .Add<LightFlicker>("LightFlicker")
      .Add<FlickableObject>("FlickableObject")
      .Add<BlinkEffect>("BlinkEffect")
      // Weapons and notes.
      .Add<PistolScript>("PistolScript")
      .Add<PistolAmmoScript>("PistolAmmoScript")
      .Add<FlashLightScript>("FlashLightScript")
      .Add<BaseballScript>("BaseballScript")
      .Add<NoteScript>("NoteScript")
      // Doors, the padlock and the furniture.
      .Add<DoorScript>("DoorScript")
      .Add<ChestScript>("ChestScript")
      .Add<LockManager>("LockManager")
      .Add<DrawerScript>("DrawerScript")
      .Add<CabinetScript>("CabinetScript")
      .Add<BoxScript>("BoxScript")
      .Add<HideScript>("HideScript")
      // Items and the inventory.
      .Add<ItemScript>("ItemScript")
      .Add<KeyScript>("KeyScript")
      .Add<ItemToMaintainScript>("ItemToMaintainScript")
      .Add<LadderScript>("LadderScript")
      .Add<InventoryManager>("InventoryManager")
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
    // RegisterLevelRules has no guard of its own and relies on running inside this call_once; a
    // second run would add each check again.
    RegisterLevelRules();
  });
}
