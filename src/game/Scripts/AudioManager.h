// The sound cue board: every non-positional sound of the game is a Play_ operation here
// that plays the clip assigned to that cue, one-shot on the board's own source, so cues
// overlap freely. Footsteps have their own source, spaced and pitched at random.
//
// Level authors set: every clip and clip array, audioSourceWalk (with its footstep clip)
// and WalkSoundPeriod; audioSource is taken from the board's object at level start.
// Hooks may call every Play_ cue.
#pragma once

#include <vector>

#include "platform/Scene.h"
#include "platform/Sound.h"

namespace Gravemoor {

class AudioManager : public Platform::Behaviour {
 public:
  using Clip = Platform::AssetRef<Platform::AudioClip>;
  using Clips = std::vector<Clip>;

  // Unset until a board has run Awake, so code that may run earlier or in a level without a board
  // must test it.
  static inline Platform::Handle<AudioManager> Instance;

  // An array holds variants of one sound. Each play draws afresh with no memory of the last, so
  // the same clip can come twice in a row.
  Clips Door_Wooden_Open;
  Clips Door_Close;
  Clips PlayerShock;
  // A single clip sounds the same at each play; left unset, its cue is silent.
  Clip Door_TryOpen;
  Clip Door_UnLock;
  Clip Item_Grab;
  // One clip for both switching on and switching off: Play_Flashlight_Open and
  // Play_Flashlight_Close share it.
  Clip Flashlight;
  Clip Audio_Breathing;
  Clip Audio_TreasureOpen;
  Clip Audio_BaseBallHit;
  Clip Note_Reading;
  Clip Item_Close;
  Clip Audio_Jump;
  Clip Audio_PadlockTry;
  Clip Audio_Cabinet_Open;
  Clip Audio_Drawer_Open;
  Clips Audio_DemonKilling;
  Clip Audio_Hide;
  Clips Audio_WoodBreakable;
  // Start overwrites this, so a value set beforehand does not last. While it is unset, PlayOnce
  // drops the cue without an error.
  Platform::Handle<Platform::AudioSource> audioSource;
  // Kept apart from audioSource because each footstep changes the pitch of its source, which would
  // otherwise bend the other cues too. It plays the clip assigned to the source itself, not one of
  // the fields here.
  Platform::Handle<Platform::AudioSource> audioSourceWalk;
  Clip Audio_Reload;
  Clip Audio_PistolFire;
  Clip Audio_Healing;
  Clip Audio_PistolEmpty;
  Clip Audio_StaminaBreathing;
  Clip Audio_GoLeftRightButton;
  Clip Audio_Inventory_Select;
  Clip Audio_PressAndHoldMaintainDone;
  // Time::Clock() at the last footstep. It starts at 0, so with the default period the first step
  // can sound once the clock has passed 0.5.
  float LastTimeWalkSound = 0;
  // The gap that must pass before the next footstep. The authored value governs only the first
  // one: each step then replaces it with a random gap between 0.4 and 0.75.
  float WalkSoundPeriod = 0.5f;

  // Replaces an earlier board without a test, so with two in a level the one that wakes last
  // receives the cues sent through Instance.
  void Awake() override { Instance = this; }
  void Start() override;

  // Like the cues below, it takes no argument and returns nothing, so a caller cannot tell whether
  // a sound was played.
  void Play_Door_Wooden_Open() { PlayRandom(Door_Wooden_Open); }
  void Play_Door_Close() { PlayRandom(Door_Close); }
  void Play_Door_TryOpen() { PlayOnce(Door_TryOpen); }
  void Play_Door_UnLock() { PlayOnce(Door_UnLock); }
  void Play_Item_Grab() { PlayOnce(Item_Grab); }
  void Play_Flashlight_Open() { PlayOnce(Flashlight); }
  void Play_Flashlight_Close() { PlayOnce(Flashlight); }
  void Play_Audio_Breathing() { PlayOnce(Audio_Breathing); }
  void Play_TreasureOpen() { PlayOnce(Audio_TreasureOpen); }
  void Play_PadlockTry() { PlayOnce(Audio_PadlockTry); }
  void Play_Audio_BaseBallHit() { PlayOnce(Audio_BaseBallHit); }
  void Play_Note_Reading() { PlayOnce(Note_Reading); }
  void Play_Item_Close() { PlayOnce(Item_Close); }
  void Play_Jump() { PlayOnce(Audio_Jump); }
  void Play_Audio_Cabinet_Open() { PlayOnce(Audio_Cabinet_Open); }
  void Play_Audio_Drawer_Open() { PlayOnce(Audio_Drawer_Open); }
  void Play_DemonKilling() { PlayRandom(Audio_DemonKilling); }
  void Play_Audio_Hide() { PlayOnce(Audio_Hide); }
  void Play_WoodBreakable() { PlayRandom(Audio_WoodBreakable); }
  void Play_PlayerShock() { PlayRandom(PlayerShock); }
  void Play_Audio_Reload() { PlayOnce(Audio_Reload); }
  void Play_Audio_PistolFire() { PlayOnce(Audio_PistolFire); }
  void Play_Audio_PistolEmpty() { PlayOnce(Audio_PistolEmpty); }
  void Play_Audio_Healing() { PlayOnce(Audio_Healing); }
  void Play_Audio_StaminaBreathing() { PlayOnce(Audio_StaminaBreathing); }
  void Play_Audio_GoLeftRightButton() { PlayOnce(Audio_GoLeftRightButton); }
  void Play_Audio_Inventory_Select() { PlayOnce(Audio_Inventory_Select); }
  void Play_Audio_PressAndHoldMaintainDone() { PlayOnce(Audio_PressAndHoldMaintainDone); }
  // A footstep, at most one per random period; meant to be called every frame of walking.
  void Play_Player_Walk();

  static void Reflect(Platform::TypeBuilder<AudioManager>& t);

 private:
  // The one place where a cue reaches audioSource. It tests both the source and the clip, so the
  // Play_ methods need no checks of their own.
  void PlayOnce(const Clip& clip);
  // Returns on an empty array before drawing, as there is no index to draw. The pick goes through
  // PlayOnce, so an unset entry among filled ones makes that one draw silent.
  void PlayRandom(const Clips& clips);
};

}  // namespace Gravemoor
