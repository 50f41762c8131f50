// The sound cue board: every non-positional sound of the game is a Play_ operation here
// that plays the clip assigned to that cue, one-shot on the board's own source, so cues
// overlap freely. Footsteps have their own source, spaced and pitched at random, with a
// creak now and then on a creaking floor. The
// player's own voice (breathing) and the notes being read play on the voice source when
// there is one, so they follow the voice group's volume; the scares' stingers make the
// ambience and the music dip.
//
// Level authors set: every clip and clip array, audioSourceWalk (with its footstep clip),
// audioSourceVoice (optional) and WalkSoundPeriod; audioSource is taken from the board's
// object at level start. Hooks may call every Play_ cue.
#pragma once

#include <vector>

#include "core/GameContext.h"
#include "core/GameEvents.h"
#include "platform/Scene.h"
#include "platform/Sound.h"

namespace Gravemoor {

class AudioManager : public Platform::Behaviour {
 public:
  using Clip = Platform::AssetRef<Platform::AudioClip>;
  using Clips = std::vector<Clip>;


  Clips Door_Wooden_Open;
  Clips Door_Close;
  Clips PlayerShock;
  Clip Door_TryOpen;
  Clip Door_UnLock;
  Clip Item_Grab;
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
  Platform::Handle<Platform::AudioSource> audioSource;
  Platform::Handle<Platform::AudioSource> audioSourceWalk;
  Clip Audio_Reload;
  Clip Audio_PistolFire;
  Clip Audio_Healing;
  Clip Audio_PistolEmpty;
  Clip Audio_StaminaBreathing;
  Clip Audio_GoLeftRightButton;
  Clip Audio_Inventory_Select;
  Clip Audio_PressAndHoldMaintainDone;
  Clip Audio_Landing;
  Platform::Handle<Platform::AudioSource> audioSourceVoice;
  float LastTimeWalkSound = 0;
  float WalkSoundPeriod = 0.5f;

  void Awake() override;
  void Start() override;

  void Play_Door_Wooden_Open() { PlayRandom(Door_Wooden_Open); }
  void Play_Door_Close() { PlayRandom(Door_Close); }
  void Play_Door_TryOpen() { PlayOnce(Door_TryOpen); }
  void Play_Door_UnLock() { PlayOnce(Door_UnLock); }
  void Play_Item_Grab() { PlayOnce(Item_Grab); }
  void Play_Flashlight_Open() { PlayOnce(Flashlight); }
  void Play_Flashlight_Close() { PlayOnce(Flashlight); }
  void Play_Audio_Breathing() { PlayVoice(Audio_Breathing); }
  void Play_TreasureOpen() { PlayOnce(Audio_TreasureOpen); }
  void Play_PadlockTry() { PlayOnce(Audio_PadlockTry); }
  void Play_Audio_BaseBallHit() { PlayOnce(Audio_BaseBallHit); }
  void Play_Note_Reading() { PlayVoice(Note_Reading); }
  void Play_Item_Close() { PlayVoice(Item_Close); }
  void Play_Jump() { PlayOnce(Audio_Jump); }
  void Play_Audio_Cabinet_Open() { PlayOnce(Audio_Cabinet_Open); }
  void Play_Audio_Drawer_Open() { PlayOnce(Audio_Drawer_Open); }
  void Play_DemonKilling() { PlayRandom(Audio_DemonKilling); }
  void Play_Audio_Hide() { PlayOnce(Audio_Hide); }
  void Play_WoodBreakable() { PlayRandom(Audio_WoodBreakable); }
  void Play_PlayerShock();
  void Play_Audio_Reload() { PlayOnce(Audio_Reload); }
  void Play_Audio_PistolFire() { PlayOnce(Audio_PistolFire); }
  void Play_Audio_PistolEmpty() { PlayOnce(Audio_PistolEmpty); }
  void Play_Audio_Healing() { PlayOnce(Audio_Healing); }
  void Play_Audio_StaminaBreathing() { PlayVoice(Audio_StaminaBreathing); }
  void Play_Audio_GoLeftRightButton() { PlayOnce(Audio_GoLeftRightButton); }
  void Play_Audio_Inventory_Select() { PlayOnce(Audio_Inventory_Select); }
  void Play_Audio_PressAndHoldMaintainDone() { PlayOnce(Audio_PressAndHoldMaintainDone); }
  void Play_Landing() { PlayOnce(Audio_Landing); }
  // A footstep, at most one per random period; meant to be called every frame of walking.
  void Play_Player_Walk();

  static void Reflect(Platform::TypeBuilder<AudioManager>& t) {
    using A = AudioManager;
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
        .Field("audioSource", &A::audioSource).State()
        .Field("audioSourceWalk", &A::audioSourceWalk).Required()
        .Field("Audio_Reload", &A::Audio_Reload)
        .Field("Audio_PistolFire", &A::Audio_PistolFire)
        .Field("Audio_Healing", &A::Audio_Healing)
        .Field("Audio_PistolEmpty", &A::Audio_PistolEmpty)
        .Field("Audio_StaminaBreathing", &A::Audio_StaminaBreathing)
        .Field("Audio_GoLeftRightButton", &A::Audio_GoLeftRightButton)
        .Field("Audio_Inventory_Select", &A::Audio_Inventory_Select)
        .Field("Audio_PressAndHoldMaintainDone", &A::Audio_PressAndHoldMaintainDone)
        .Field("Audio_Landing", &A::Audio_Landing)
        .Field("audioSourceVoice", &A::audioSourceVoice)
        .Field("LastTimeWalkSound", &A::LastTimeWalkSound).State()
        .Field("WalkSoundPeriod", &A::WalkSoundPeriod).Range(0.01, 10)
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
        .Method("Play_Landing", &A::Play_Landing)
        .Method("Play_Player_Walk", &A::Play_Player_Walk);
  }

 private:
  void OnCue(const SoundCue& cue) { (this->*cue.play)(); }
  void PlayOnce(const Clip& clip);
  void PlayVoice(const Clip& clip);
  // A board creaking under the step just taken, on a creaking floor, by its chance.
  void MaybeCreak();
  void PlayRandom(const Clips& clips);
};

}  // namespace Gravemoor
