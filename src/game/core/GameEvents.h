// What gameplay tells the rest of the level, through the level's event queue
// (platform/Events.h): the HUD (GameCanvas) shows it and the sound board (AudioManager)
// plays it. A publisher never asks whether anyone listens; a level without a HUD or a sound
// board simply drops these events.
#pragma once

#include <string>

#include "platform/Events.h"

namespace Gravemoor {

class AudioManager;

// The player's health, at level start, after a blow or after a medical kit.
enum class HealthCause { LevelStart, Blow, Heal };
struct HealthChanged {
  int health = 0;
  HealthCause cause = HealthCause::LevelStart;
};

// The prompt of the one item the player would act on ("Press E to Open"); empty when none.
struct PromptChanged {
  std::string text;
};

// A warning in the prompt's panel ("Locked! Find the key."), until the next prompt.
struct Warning {
  std::string text;
};

// A hint that comes a quarter of a second later and goes three seconds after.
struct HintShown {
  std::string text;
};

struct AmmoChanged {
  int inMagazine = 0;
  int total = 0;
};

struct StaminaChanged {
  float fraction = 1;  // 0..1
};

// The weapon component in hand changed.
enum class Weapon { None, Pistol, Bat };
struct WeaponInHand {
  Weapon weapon = Weapon::None;
};

// The flashlight was picked up.
struct FlashlightTaken {};

// The ultraviolet burst: whether it may be started (the light on and the burst allowed),
// whether it runs, and its charge (0..1).
struct BurstChanged {
  bool ready = false;
  bool running = false;
  float charge = 1;
};

// The inventory's turntable: the name of the item facing the player ("" for none) and
// whether it holds anything, each time the inventory opens or turns.
struct InventoryShown {
  std::string currentName;
  bool hasItems = false;
};

// An item was stored in the inventory.
struct ItemStored {
  std::string name;
};

// An item was dropped from the inventory: taps and keys on the HUD wait a moment.
struct ItemDropped {};

// A note opened for reading; the HUD closes it through the note (NoteScript.Unread).
class NoteScript;
struct NoteOpened {
  std::string text;
  Platform::Handle<NoteScript> note;
};

// A state the player enters or leaves, each with its own look on the HUD. Ended: a screen of
// its own closed the game (won, or out of time).
enum class Mode { Paused, Inventory, Note, Hiding, Caught, Dead, Ended };
struct ModeChanged {
  Mode mode = Mode::Inventory;
  bool entered = true;
};

// One cue of the sound board (one of its Play_ operations).
struct SoundCue {
  void (AudioManager::*play)() = nullptr;
};

inline void Cue(void (AudioManager::*play)()) { Platform::Publish(SoundCue{play}); }

}  // namespace Gravemoor
