// The shared objects of the level being played: the game manager, the player and its look,
// hands and weapons, the HUD, the inventory, the sound board, the spawner and the touch
// controls. Each is set by its own component when the level builds and is null in a level
// that lacks it; the context itself goes with the level.
#pragma once

#include "platform/Events.h"
#include "platform/Scene.h"

namespace Gravemoor {

class AudioManager;
class BaseballScript;
class CameraLook;
class EnemySpawnerScript;
class FPSHandRotator;
class FlashLightScript;
class GameCanvas;
class GravemoorGameManager;
class HeroPlayerScript;
class InventoryManager;
class PistolScript;
class SimpleJoystick;
class Touchpad;

struct GameContext {
  Platform::Handle<GravemoorGameManager> manager;
  Platform::Handle<HeroPlayerScript> player;
  Platform::Handle<CameraLook> look;
  Platform::Handle<FPSHandRotator> hands;
  Platform::Handle<FlashLightScript> flashlight;
  Platform::Handle<PistolScript> pistol;
  Platform::Handle<BaseballScript> bat;
  Platform::Handle<GameCanvas> hud;
  Platform::Handle<InventoryManager> inventory;
  Platform::Handle<AudioManager> sound;
  Platform::Handle<EnemySpawnerScript> spawner;
  Platform::Handle<SimpleJoystick> joystick;
  Platform::Handle<Touchpad> touchpad;
};

// The context of the level now running.
inline GameContext& Game() { return Platform::LevelLocal<GameContext>(); }

// Starts a shake of the view that decays by itself (CameraLook.fCamShakeImpulse); a level
// without a camera look does not shake.
void ShakeView(float strength);

}  // namespace Gravemoor
