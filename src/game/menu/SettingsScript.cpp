#include "menu/SettingsScript.h"

#include "core/Requirements.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Rendering.h"
#include "platform/Sound.h"

namespace Gravemoor {

namespace Preferences = Platform::Preferences;
namespace Quality = Platform::QualitySettings;

namespace {

// Calls the panel's handler with the widget on every change of the widget's value, for as
// long as both exist.
template <class Widget>
void Attach(SettingsScript& panel, Widget& widget, void (SettingsScript::*handler)(Widget&)) {
  Platform::Handle<SettingsScript> self(&panel);
  Platform::Handle<Widget> source(&widget);
  widget.onValueChanged.AddListener([self, source, handler](const Platform::Argument&) {
    if (self && source) ((*self).*handler)(*source);
  });
}

}  // namespace

void SettingsScript::Start() {
  if (!Require(*this, {{DropDown_Quality, "its DropDown_Quality"},
                       {DropDown_Difficulty, "its DropDown_Difficulty"},
                       {Slider_Mouse, "its Slider_Mouse"},
                       {Toggle_SoundFX, "its Toggle_SoundFX"}}))
    return;
  AddQualityOptions();
  AddDifficultyOptions();
  GetMouseSlider();
  GetMusicToggle();
}

void SettingsScript::AddQualityOptions() {
  Platform::Dropdown& dropdown = *DropDown_Quality;
  dropdown.ClearOptions();
  Attach(*this, dropdown, &SettingsScript::SelectQualityLevel);
  dropdown.AddOptions(Quality::Names());
  if (Preferences::GetInt("QualitySetting", -1) == -1) {
    dropdown.SetValue(Quality::GetQualityLevel());
  } else {
    Quality::SetQualityLevel(Preferences::GetInt("QualitySetting", 0), true);
    dropdown.SetValue(Preferences::GetInt("QualitySetting", 0));
  }
  dropdown.RefreshShownValue();
}

void SettingsScript::AddDifficultyOptions() {
  Platform::Dropdown& dropdown = *DropDown_Difficulty;
  dropdown.AddOptions(Difficulties);
  dropdown.SetValue(Preferences::GetInt("Difficulty", 1));
  dropdown.RefreshShownValue();
  Attach(*this, dropdown, &SettingsScript::SelectDifficulty);
}

void SettingsScript::GetMouseSlider() {
  Slider_Mouse->SetValue(Preferences::GetFloat("MouseSensivity", 1.0f));
  Attach(*this, *Slider_Mouse, &SettingsScript::ChangeMouse);
}

void SettingsScript::GetMusicToggle() {
  Toggle_SoundFX->SetIsOn(Preferences::GetInt("Music", 1) == 1);
  Attach(*this, *Toggle_SoundFX, &SettingsScript::ChangeMusic);
}

void SettingsScript::SelectQualityLevel(Platform::Dropdown& dropdown) {
  Preferences::SetInt("QualitySetting", dropdown.Value());
  Quality::SetQualityLevel(dropdown.Value(), true);
}

void SettingsScript::SelectDifficulty(Platform::Dropdown& dropdown) {
  Platform::Log::Info(dropdown.Value());
  Preferences::SetInt("Difficulty", dropdown.Value());
}

void SettingsScript::ChangeMouse(Platform::Slider& slider) {
  Preferences::SetFloat("MouseSensivity", slider.Value());
}

void SettingsScript::ChangeMusic(Platform::Toggle& toggle) {
  Preferences::SetInt("Music", toggle.IsOn() ? 1 : 0);
  Platform::AudioListener::SetVolume(toggle.IsOn() ? 1.0f : 0.0f);
}

}  // namespace Gravemoor
