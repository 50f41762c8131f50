/*
 * Plays the game's sound cues through two audio sources. The Play_ cues in the header go through
 * PlayOnce or PlayRandom to audioSource, while footsteps use audioSourceWalk with a timer of their
 * own, so changing their pitch leaves the other cues alone. Reflect publishes the clips, sources,
 * timer values and cues by name.
 */
#include "Scripts/AudioManager.h"

using namespace Platform;

namespace Gravemoor {

// Replaces whatever the level stored in audioSource with the source found on this object.
void AudioManager::Start() { audioSource = GetComponent<AudioSource>(); }

// An unset clip or a missing source makes the cue silent, so callers need no check of their own.
void AudioManager::PlayOnce(const Clip& clip) {
  if (audioSource && clip) audioSource->PlayOneShot(clip);
}

// The empty check keeps the index from reaching into an empty list. With three clips the pick must
// be 0, 1 or 2, so this relies on Range leaving out its integer upper bound. Earlier picks are not
// remembered, and the same clip may come twice in a row.
void AudioManager::PlayRandom(const Clips& clips) {
  if (!clips.empty()) PlayOnce(clips[size_t(Random::Range(0, int(clips.size())))]);
}

// Calls that come too early are dropped, not queued. With the last step at 10.0 and a period of
// 0.5, a call at 10.3 does nothing and one at 10.6 plays. If the new period is 0.6, the next step
// has to wait until after 11.2.
void AudioManager::Play_Player_Walk() {
  if (!audioSourceWalk || !(Time::Clock() > LastTimeWalkSound + WalkSoundPeriod)) return;
  // The pitch is set before Play so that it holds for this step from its beginning; it is drawn
  // from normal up to one and a half times.
  audioSourceWalk->pitch = Random::Range(1.0f, 1.5f);
  audioSourceWalk->Play();
  LastTimeWalkSound = Time::Clock();
  // A fresh period after each step keeps the walk from ticking evenly. The level's WalkSoundPeriod
  // therefore governs only the wait before the first step.
  WalkSoundPeriod = Random::Range(0.4f, 0.75f);
}

void AudioManager::Reflect(TypeBuilder<AudioManager>& t) {
  using A = AudioManager;
  // Each string is the name a member is reached by from outside the code, so renaming a member is
  // harmless as long as its string stays. A new cue needs a Field entry for its clip and a Method
  // entry for its Play_ call.
  t.Field("Door_Wooden_Open", &A::Door_Wooden_Open)
      .Field("Door_Close", &A::Door_Close)
      .Field("PlayerShock", &A::PlayerShock)
      .Field("Door_TryOpen", &A::Door_TryOpen)
      .Field("Door_UnLock", &A::Door_UnLock)
      .Field("Item_Grab", &A::Item_Grab)
      .Field("Flashlight", &A::Flashlight)
      .Field("Audio_Breathing", &A::Audio_Breathing)
      .Field("Audio_TreasureOpen", &A::Audio_TreasureOpen)
      .Field("Audio_BaseBallHit", &A::Audio_BaseBallHit)
      .Field("Note_Reading", &A::Note_Reading)
      .Field("Item_Close", &A::Item_Close)
      .Field("Audio_Jump", &A::Audio_Jump)
      .Field("Audio_PadlockTry", &A::Audio_PadlockTry)
      .Field("Audio_Cabinet_Open", &A::Audio_Cabinet_Open)
      .Field("Audio_Drawer_Open", &A::Audio_Drawer_Open)
      .Field("Audio_DemonKilling", &A::Audio_DemonKilling)
      .Field("Audio_Hide", &A::Audio_Hide)
      .Field("Audio_WoodBreakable", &A::Audio_WoodBreakable)
      .Field("audioSource", &A::audioSource)
      .Field("audioSourceWalk", &A::audioSourceWalk)
      .Field("Audio_Reload", &A::Audio_Reload)
      .Field("Audio_PistolFire", &A::Audio_PistolFire)
      .Field("Audio_Healing", &A::Audio_Healing)
      .Field("Audio_PistolEmpty", &A::Audio_PistolEmpty)
      .Field("Audio_StaminaBreathing", &A::Audio_StaminaBreathing)
      .Field("Audio_GoLeftRightButton", &A::Audio_GoLeftRightButton)
      .Field("Audio_Inventory_Select", &A::Audio_Inventory_Select)
      .Field("Audio_PressAndHoldMaintainDone", &A::Audio_PressAndHoldMaintainDone)
      .Field("LastTimeWalkSound", &A::LastTimeWalkSound)
      .Field("WalkSoundPeriod", &A::WalkSoundPeriod)
      .Method("Play_Door_Wooden_Open", &A::Play_Door_Wooden_Open)
      .Method("Play_Door_Close", &A::Play_Door_Close)
      .Method("Play_Door_TryOpen", &A::Play_Door_TryOpen)
      .Method("Play_Door_UnLock", &A::Play_Door_UnLock)
      .Method("Play_Item_Grab", &A::Play_Item_Grab)
      .Method("Play_Flashlight_Open", &A::Play_Flashlight_Open)
      .Method("Play_Flashlight_Close", &A::Play_Flashlight_Close)
      .Method("Play_Audio_Breathing", &A::Play_Audio_Breathing)
      .Method("Play_TreasureOpen", &A::Play_TreasureOpen)
      .Method("Play_PadlockTry", &A::Play_PadlockTry)
      .Method("Play_Audio_BaseBallHit", &A::Play_Audio_BaseBallHit)
      .Method("Play_Note_Reading", &A::Play_Note_Reading)
      .Method("Play_Item_Close", &A::Play_Item_Close)
      .Method("Play_Jump", &A::Play_Jump)
      .Method("Play_Audio_Cabinet_Open", &A::Play_Audio_Cabinet_Open)
      .Method("Play_Audio_Drawer_Open", &A::Play_Audio_Drawer_Open)
      .Method("Play_DemonKilling", &A::Play_DemonKilling)
      .Method("Play_Audio_Hide", &A::Play_Audio_Hide)
      .Method("Play_WoodBreakable", &A::Play_WoodBreakable)
      .Method("Play_PlayerShock", &A::Play_PlayerShock)
      .Method("Play_Audio_Reload", &A::Play_Audio_Reload)
      .Method("Play_Audio_PistolFire", &A::Play_Audio_PistolFire)
      .Method("Play_Audio_PistolEmpty", &A::Play_Audio_PistolEmpty)
      .Method("Play_Audio_Healing", &A::Play_Audio_Healing)
      .Method("Play_Audio_StaminaBreathing", &A::Play_Audio_StaminaBreathing)
      .Method("Play_Audio_GoLeftRightButton", &A::Play_Audio_GoLeftRightButton)
      .Method("Play_Audio_Inventory_Select", &A::Play_Audio_Inventory_Select)
      .Method("Play_Audio_PressAndHoldMaintainDone", &A::Play_Audio_PressAndHoldMaintainDone)
      .Method("Play_Player_Walk", &A::Play_Player_Walk);
}

}  // namespace Gravemoor
