// A settings panel: the graphics quality and difficulty dropdowns, the look-sensitivity
// slider, the sound switch (it mutes everything), the volume of each group of the mix, the
// headphones mode, and the comfort settings (each device's look inversion, the subtitles,
// the field of view, the head bob, the camera shake, the text size), shown from the preference store
// when the panel first becomes active and written back on every change. The main menu's
// settings panel and the pause menu's each carry one; its pages show one at a time.
//
// The widgets notify their change handlers whenever their value changes, also when code
// sets it, so the panel attaches each handler at a fixed point of its start: before the
// quality is shown (the runtime's current level is stored if it differs from the authored
// one), after the difficulty, the sensitivity and the switch are shown (nothing written).
//
// Level authors set: Difficulties (the names, in index order), Slider_Mouse (the panel gives
// it the sensitivity's range), DropDown_Difficulty, DropDown_Quality, Toggle_SoundFX, and
// optionally Sliders_Volume (one per group: effects, ambience, voice, music),
// DropDown_Headphones, Toggles_Comfort (the look inverted for the mouse, touch, the
// controller; the subtitles), Sliders_Comfort (field of view, head bob, camera shake),
// DropDown_TextSize and Pages (the first shows at start; buttons call ShowPage with an
// index).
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
  std::vector<Platform::Handle<Platform::Toggle>> Toggles_Comfort;
  std::vector<Platform::Handle<Platform::Slider>> Sliders_Comfort;
  Platform::Handle<Platform::Dropdown> DropDown_TextSize;
  std::vector<Platform::Handle<Platform::GameObject>> Pages;

  void Start() override;
  // Shows the page of that index and hides the others.
  void ShowPage(int index);

  void AddQualityOptions();
  void AddDifficultyOptions();
  void GetMouseSlider();
  void GetMusicToggle();
  void GetVolumeSliders();
  void AddHeadphonesOptions();
  void GetComfortWidgets();

  void SelectQualityLevel(Platform::Dropdown& dropdown);
  void SelectDifficulty(Platform::Dropdown& dropdown);
  void ChangeMouse(Platform::Slider& slider);
  void ChangeMusic(Platform::Toggle& toggle);
  void ChangeVolume(Platform::Slider& slider);
  void SelectHeadphones(Platform::Dropdown& dropdown);
  void ChangeComfortSwitch(Platform::Toggle& toggle);
  void ChangeComfort(Platform::Slider& slider);
  void SelectTextSize(Platform::Dropdown& dropdown);

  static void Reflect(Platform::TypeBuilder<SettingsScript>& t) {
    using S = SettingsScript;
    t.Field("Difficulties", &S::Difficulties)
        .Field("Slider_Mouse", &S::Slider_Mouse).Required()
        .Field("DropDown_Difficulty", &S::DropDown_Difficulty).Required()
        .Field("DropDown_Quality", &S::DropDown_Quality).Required()
        .Field("Toggle_SoundFX", &S::Toggle_SoundFX).Required()
        .Field("Sliders_Volume", &S::Sliders_Volume)
        .Field("DropDown_Headphones", &S::DropDown_Headphones)
        .Field("Toggles_Comfort", &S::Toggles_Comfort)
        .Field("Sliders_Comfort", &S::Sliders_Comfort)
        .Field("DropDown_TextSize", &S::DropDown_TextSize)
        .Field("Pages", &S::Pages)
        .Method("ShowPage", &S::ShowPage);
  }
};

}  // namespace Gravemoor
