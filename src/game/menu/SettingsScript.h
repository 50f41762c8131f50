// A settings panel: the graphics quality and difficulty dropdowns, the look-sensitivity
// slider, the sound switch (it mutes everything), the volume of each group of the mix and
// the headphones mode, shown from the preference store when the panel first
// becomes active and written back on every change. The main menu's settings panel and the
// pause menu's each carry one.
//
// The widgets notify their change handlers whenever their value changes, also when code
// sets it, so the panel attaches each handler at a fixed point of its start: before the
// quality is shown (the runtime's current level is stored if it differs from the authored
// one), after the difficulty, the sensitivity and the switch are shown (nothing written).
//
// Level authors set: Difficulties (the names, in index order), Slider_Mouse (the panel gives
// it the sensitivity's range), DropDown_Difficulty, DropDown_Quality, Toggle_SoundFX, and
// optionally Sliders_Volume (one per group: effects, ambience, voice, music) and
// DropDown_Headphones.
// The keys, defaults and ranges are those of core/Settings.h, which the other readers use
// too; nothing calls this panel.
#pragma once

#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/UI.h"

namespace Gravemoor {

class SettingsScript : public Platform::Behaviour {
 public:
  std::vector<std::string> Difficulties;
  Platform::Handle<Platform::Slider> Slider_Mouse;
  Platform::Handle<Platform::Dropdown> DropDown_Difficulty;
  Platform::Handle<Platform::Dropdown> DropDown_Quality;
  Platform::Handle<Platform::Toggle> Toggle_SoundFX;
  std::vector<Platform::Handle<Platform::Slider>> Sliders_Volume;
  Platform::Handle<Platform::Dropdown> DropDown_Headphones;

  void Start() override;

  void AddQualityOptions();
  void AddDifficultyOptions();
  void GetMouseSlider();
  void GetMusicToggle();
  void GetVolumeSliders();
  void AddHeadphonesOptions();

  void SelectQualityLevel(Platform::Dropdown& dropdown);
  void SelectDifficulty(Platform::Dropdown& dropdown);
  void ChangeMouse(Platform::Slider& slider);
  void ChangeMusic(Platform::Toggle& toggle);
  void ChangeVolume(Platform::Slider& slider);
  void SelectHeadphones(Platform::Dropdown& dropdown);

  static void Reflect(Platform::TypeBuilder<SettingsScript>& t) {
    using S = SettingsScript;
    t.Field("Difficulties", &S::Difficulties)
        .Field("Slider_Mouse", &S::Slider_Mouse).Required()
        .Field("DropDown_Difficulty", &S::DropDown_Difficulty).Required()
        .Field("DropDown_Quality", &S::DropDown_Quality).Required()
        .Field("Toggle_SoundFX", &S::Toggle_SoundFX).Required()
        .Field("Sliders_Volume", &S::Sliders_Volume)
        .Field("DropDown_Headphones", &S::DropDown_Headphones);
  }
};

}  // namespace Gravemoor
