/*
 * Fills each widget of the panel from the stored settings, then lets a handler per widget write
 * changes back. Start runs the filling once, and the handlers take over from there, some of them
 * also applying the value to the picture or sound at once. Lists of widgets are matched to lists
 * of settings by position alone. Whether a handler is attached before or after its widget is
 * filled decides if the filling itself can cause a write.
 */
#include "menu/SettingsScript.h"

#include "core/GameContext.h"
#include "core/Requirements.h"
#include "core/Settings.h"
#include "platform/Log.h"
#include "platform/Rendering.h"
#include "platform/Sound.h"
#include "player/CameraLook.h"

namespace Gravemoor {

namespace QualityLevels = Platform::QualitySettings;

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

// What a slider shows before the player moves it: in a level, the field of view its camera
// has while none is stored.
float Shown(const Settings::Setting<float>& setting) {
  if (&setting == &Settings::FieldOfView && !setting.Stored() && Game().look) return Game().look->levelsFieldOfView;
  return setting.Read();
}

// The index of the widget in a list of handles, or the list's size.
template <class Widget>
size_t IndexOf(const std::vector<Platform::Handle<Widget>>& widgets, const Widget& widget) {
  size_t i = 0;
  while (i < widgets.size() && widgets[i].Get() != &widget) ++i;
  return i;
}

}  // namespace

void SettingsScript::Start() {
  // The three filling steps for the required widgets use their handles untested, so nothing may
  // run before this check.
  if (!Require(*this)) return;
  AddQualityOptions();
  AddDifficultyOptions();
  GetMouseSlider();
  GetMusicToggle();
  GetVolumeSliders();
  AddHeadphonesOptions();
  GetComfortWidgets();
  ShowPage(0);
}

// An index outside the list, such as -1, matches no page and hides them all. Empty entries are
// skipped but still count as positions.
void SettingsScript::ShowPage(int index) {
  for (size_t i = 0; i < Pages.size(); ++i)
    if (Pages[i]) Pages[i]->SetActive(int(i) == index);
}

void SettingsScript::AddQualityOptions() {
  Platform::Dropdown& dropdown = *DropDown_Quality;
  dropdown.ClearOptions();
  Attach(*this, dropdown, &SettingsScript::SelectQualityLevel);
  dropdown.AddOptions(QualityLevels::Names());
  // With nothing stored: the runtime's level, which the handler stores if the authored one differs.
  if (Settings::Quality.Stored()) QualityLevels::SetQualityLevel(Settings::Quality.Read(), true);
  // The handler is already attached, so this can write. With nothing stored, a dropdown authored
  // at 2 and a runtime level of 3 changes to 3, and SelectQualityLevel stores 3; authored at 3,
  // nothing changes and nothing is stored.
  dropdown.SetValue(Settings::Quality.Read());
  dropdown.RefreshShownValue();
}

void SettingsScript::AddDifficultyOptions() {
  Platform::Dropdown& dropdown = *DropDown_Difficulty;
  dropdown.AddOptions(Difficulties);
  dropdown.SetValue(Settings::Difficulty.Read());
  dropdown.RefreshShownValue();
  // Attached last, so that adding the names and showing the stored index do not count as a choice
  // by the player.
  Attach(*this, dropdown, &SettingsScript::SelectDifficulty);
}

void SettingsScript::GetMouseSlider() {
  // The range comes before the value and both come before the handler, so no adjustment of the
  // slider during setup is written back.
  Slider_Mouse->minValue = Settings::MouseSensitivity.min;
  Slider_Mouse->maxValue = Settings::MouseSensitivity.max;
  Slider_Mouse->SetValue(Settings::MouseSensitivity.Read());
  Attach(*this, *Slider_Mouse, &SettingsScript::ChangeMouse);
}

void SettingsScript::GetMusicToggle() {
  Toggle_SoundFX->SetIsOn(Settings::Sound.Read());
  Attach(*this, *Toggle_SoundFX, &SettingsScript::ChangeMusic);
}

void SettingsScript::GetVolumeSliders() {
  // Stops at the shorter of the two lists, so a level may supply fewer sliders than there are
  // groups.
  for (size_t g = 0; g < Sliders_Volume.size() && g < Settings::GroupVolumes.size(); ++g) {
    if (!Sliders_Volume[g]) continue;
    Platform::Slider& slider = *Sliders_Volume[g];
    slider.minValue = 0;
    slider.maxValue = 1;
    slider.SetValue(Settings::GroupVolumes[g]->Read());
    Attach(*this, slider, &SettingsScript::ChangeVolume);
  }
}

void SettingsScript::AddHeadphonesOptions() {
  if (!DropDown_Headphones) return;
  Platform::Dropdown& dropdown = *DropDown_Headphones;
  dropdown.ClearOptions();
  // The options follow the order of the mode's description, and SelectHeadphones casts the chosen
  // index straight back to a mode. That works only while the description lists its values in order
  // from 0.
  for (const auto& [name, value] : Describe(Platform::HrtfMode{}).values) dropdown.AddOptions({name});
  dropdown.SetValue(Settings::Headphones.Read());
  dropdown.RefreshShownValue();
  Attach(*this, dropdown, &SettingsScript::SelectHeadphones);
}

void SettingsScript::GetComfortWidgets() {
  for (size_t i = 0; i < Toggles_Comfort.size() && i < Settings::ComfortSwitches.size(); ++i) {
    // An empty entry is skipped without closing the gap, so the toggles after it keep their
    // settings: with the second of four left empty, the third still drives ComfortSwitches[2].
    if (!Toggles_Comfort[i]) continue;
    Toggles_Comfort[i]->SetIsOn(Settings::ComfortSwitches[i]->Read());
    Attach(*this, *Toggles_Comfort[i], &SettingsScript::ChangeComfortSwitch);
  }
  for (size_t i = 0; i < Sliders_Comfort.size() && i < Settings::ComfortSliders.size(); ++i) {
    if (!Sliders_Comfort[i]) continue;
    Platform::Slider& slider = *Sliders_Comfort[i];
    const Settings::Setting<float>& setting = *Settings::ComfortSliders[i];
    slider.minValue = setting.min;
    slider.maxValue = setting.max;
    // While no field of view is stored, this shows the camera's own. As the handler is attached
    // afterwards, merely opening the panel does not store that value.
    slider.SetValue(Shown(setting));
    Attach(*this, slider, &SettingsScript::ChangeComfort);
  }
  if (!DropDown_TextSize) return;
  Platform::Dropdown& dropdown = *DropDown_TextSize;
  dropdown.ClearOptions();
  for (std::string_view name : Settings::TextSizeNames) dropdown.AddOptions({std::string(name)});
  dropdown.SetValue(Settings::TextSize.Read());
  dropdown.RefreshShownValue();
  Attach(*this, dropdown, &SettingsScript::SelectTextSize);
}

void SettingsScript::SelectQualityLevel(Platform::Dropdown& dropdown) {
  // Storing and applying go together here, so the new level shows without a restart of the level.
  Settings::Quality.Write(dropdown.Value());
  QualityLevels::SetQualityLevel(dropdown.Value(), true);
}

void SettingsScript::SelectDifficulty(Platform::Dropdown& dropdown) {
  Settings::Difficulty.Write(dropdown.Value());
}

void SettingsScript::ChangeMouse(Platform::Slider& slider) {
  Settings::MouseSensitivity.Write(slider.Value());
}

void SettingsScript::ChangeMusic(Platform::Toggle& toggle) {
  Settings::Sound.Write(toggle.IsOn());
  // Mutes through the listener's overall volume and leaves the group volumes untouched, so
  // switching sound back on brings back the same mix.
  Platform::AudioListener::SetVolume(toggle.IsOn() ? 1.0f : 0.0f);
}

void SettingsScript::ChangeVolume(Platform::Slider& slider) {
  for (size_t g = 0; g < Sliders_Volume.size() && g < Settings::GroupVolumes.size(); ++g)
    if (Sliders_Volume[g].Get() == &slider) {
      Settings::GroupVolumes[g]->Write(slider.Value());
      // The slider's position serves both as the index of the stored volume and as the AudioGroup
      // number, so GroupVolumes must keep the order of that enum.
      Platform::AudioListener::SetGroupVolume(Platform::AudioGroup(g), slider.Value());
    }
}

void SettingsScript::SelectHeadphones(Platform::Dropdown& dropdown) {
  Settings::Headphones.Write(dropdown.Value());
  Platform::AudioListener::SetHrtf(Platform::HrtfMode(dropdown.Value()));
}

void SettingsScript::ChangeComfortSwitch(Platform::Toggle& toggle) {
  // The handler receives only the widget, so its position, and with it the setting, is looked up
  // again on each change.
  size_t i = IndexOf(Toggles_Comfort, toggle);
  if (i < Settings::ComfortSwitches.size()) Settings::ComfortSwitches[i]->Write(toggle.IsOn());
}

void SettingsScript::ChangeComfort(Platform::Slider& slider) {
  size_t i = IndexOf(Sliders_Comfort, slider);
  // IndexOf gives the list's size for a slider it does not find, so the bound is tested before the
  // setting is used. The value is only stored here; unlike a volume, it is not applied from this
  // panel.
  if (i < Settings::ComfortSliders.size()) Settings::ComfortSliders[i]->Write(slider.Value());
}

void SettingsScript::SelectTextSize(Platform::Dropdown& dropdown) { Settings::TextSize.Write(dropdown.Value()); }

}  // namespace Gravemoor
