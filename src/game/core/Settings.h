// The game's stored preferences, each declared once: the key players' files store it under
// (never renamed, or stored files stop working), its type, what a read gets when nothing is
// stored, the range a stored value is clamped into and who applies it. The settings panel,
// the readers (the game manager, the camera, the save points) and the docs (`make docs`)
// take their facts from here, so no key or default is written at a call site.
//
// A stored value out of range (a hand-edited or corrupt file) is read clamped into range,
// with one warning naming the key, so the panel shows what the game uses.
//
// A new setting: one constant below and its line in Describe() (Settings.cpp); what applies
// it at the game's start goes into ApplyAtStart().
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Sound.h"

namespace Gravemoor::Settings {

template <class T>
struct Setting {
  std::string_view key;
  T fallback;  // read when nothing is stored
  T min, max;
  std::string_view appliedBy;
  std::string_view meaning;
  // An index of the runtime's quality levels: the range ends at the last one, and with
  // nothing stored a read gives the level the runtime runs at.
  bool qualityLevel = false;
  // What the docs say a read gets with nothing stored, when that is not `fallback` itself
  // (the reader then keeps what the level authored).
  std::string_view fallbackText = {};

  bool Stored() const;
  T Read() const;
  void Write(T value) const;
  T Max() const;
};

inline constexpr Setting<int> Quality{
    "QualitySetting", 0, 0, 0, "the game at start; the settings panel when it opens and on every choice",
    "index of the graphics quality level, in the project's order", true};
inline constexpr Setting<int> Difficulty{
    "Difficulty", 1, 0, 2, "the game manager when a level starts (a running level keeps its demons)",
    "index of the difficulty: demons are weaker at 0 and stronger at 2"};
inline constexpr Setting<float> MouseSensitivity{
    "MouseSensivity", 1.0f, 0.2f, 3.0f, "the camera on every frame (the slider's range is this one)",
    "multiplier of the look speed"};
// Stored as 1 (on) or 0 (off); anything else reads as off.
inline constexpr Setting<bool> Sound{
    "Music", true, false, true, "the game at start; the settings panel on every change",
    "the sound switch: the master volume is full when on, silent when off"};
// The volume of each group of the mix, under the sound switch.
inline constexpr std::string_view kVolumeAppliedBy = "the game at start; the settings panel on every change";
inline constexpr Setting<float> EffectsVolume{"VolumeEffects", 1.0f, 0.0f, 1.0f, kVolumeAppliedBy,
                                              "volume of the effects: steps, doors, weapons, demons"};
inline constexpr Setting<float> AmbienceVolume{"VolumeAmbience", 1.0f, 0.0f, 1.0f, kVolumeAppliedBy,
                                               "volume of the ambience: wind, rain, the clock, the storm"};
inline constexpr Setting<float> VoiceVolume{"VolumeVoice", 1.0f, 0.0f, 1.0f, kVolumeAppliedBy,
                                            "volume of voices and notes: breathing, whispers, a note being read"};
inline constexpr Setting<float> MusicVolume{"VolumeMusic", 1.0f, 0.0f, 1.0f, kVolumeAppliedBy,
                                            "volume of the music: the drone and the chase"};
// Each group's volume setting, in the order of Platform::AudioGroup.
inline constexpr std::array<const Setting<float>*, Platform::kAudioGroups> GroupVolumes{
    &EffectsVolume, &AmbienceVolume, &VoiceVolume, &MusicVolume};
inline constexpr Setting<int> Headphones{
    "Headphones", int(Platform::HrtfMode::Automatic), 0, 2, kVolumeAppliedBy,
    "sound for headphones (HRTF): 0 off, 1 on, 2 automatic (on when the device reports headphones)"};
// Comfort and accessibility. Each default is the game as designed.
inline constexpr std::string_view kLookAppliedBy = "the camera on every frame";
inline constexpr Setting<bool> InvertMouseY{"InvertLookMouse", false, false, true, kLookAppliedBy,
                                            "the mouse moved forward looks down"};
inline constexpr Setting<bool> InvertTouchY{"InvertLookTouch", false, false, true, kLookAppliedBy,
                                            "a drag up on the look pad looks down"};
inline constexpr Setting<bool> InvertControllerY{"InvertLookController", false, false, true, kLookAppliedBy,
                                                 "the right stick pushed forward looks down"};
// With nothing stored the camera keeps the level's own field of view.
inline constexpr Setting<float> FieldOfView{
    "FieldOfView", 65.0f, 60.0f, 100.0f, kLookAppliedBy, "vertical field of view of the player's camera, in degrees",
    false, "the level's camera"};
inline constexpr Setting<float> HeadBob{"HeadBobScale", 1.0f, 0.0f, 1.0f, "the player's motor on every step",
                                        "share of the head bob while walking: 0 is none"};
inline constexpr Setting<float> CameraShake{"CameraShakeScale", 1.0f, 0.0f, 1.0f, kLookAppliedBy,
                                            "share of the view's shake (blows, scares, explosions): 0 is none"};
inline constexpr Setting<bool> Subtitles{"Subtitles", false, false, true, "the HUD's subtitle line on every frame",
                                         "a line at the bottom names the sounds that matter and the side they come from"};
// 0 normal, 1 large, 2 largest; each size's factor is in TextScales.
inline constexpr Setting<int> TextSize{"TextSize", 0, 0, 2, "the HUD on every frame",
                                       "size of the HUD's texts and the notes: 0 normal, 1 large, 2 largest"};
inline constexpr std::array<float, 3> TextScales{1.0f, 1.25f, 1.5f};
inline constexpr std::array<std::string_view, 3> TextSizeNames{"Normal", "Large", "Largest"};
// The comfort switches (each device's look inversion, the subtitles) and sliders, in the
// settings panel's order.
inline constexpr std::array<const Setting<bool>*, 4> ComfortSwitches{&InvertMouseY, &InvertTouchY,
                                                                     &InvertControllerY, &Subtitles};
inline constexpr std::array<const Setting<float>*, 3> ComfortSliders{&FieldOfView, &HeadBob, &CameraShake};
inline constexpr Setting<int> SavingIndex{
    "SavingIndex", -1, -1, 1000, "the game manager when a level starts: the player starts at that save point",
    "index of the furthest save point reached in the level \"SavingLevel\" names, written by save points "
    "(`SaverScript`) only upward and saved to disk at once; -1 is none"};

// A stored text: nothing to clamp, an empty text when nothing is stored.
struct TextSetting {
  std::string_view key;
  std::string_view appliedBy;
  std::string_view meaning;

  std::string Read() const;
  void Write(std::string_view value) const;
};

// Each level keeps its own progress: a save point reached in one level is no place to start
// another, so the index counts only in the level that stored it.
inline constexpr TextSetting SavingLevel{
    "SavingLevel", "the game manager when a level starts: \"SavingIndex\" counts only in this level",
    "name of the level whose save point \"SavingIndex\" is, written with it; a save point of another level "
    "starts that level's count again"};

// The player's own layout of the touch controls (hud/TouchLayout.h).
inline constexpr TextSetting TouchLayout{
    "TouchLayout", "the HUD when a level starts under touch controls; the layout editor's Done",
    "where the player put each on-screen control: entries \"name x y scale opacity\" joined by \";\" (the "
    "control's object name, its offset in canvas units from where the level puts it, 0.5 to 2 times its size, "
    "0.2 to 1 of its opacity); empty is the level's own layout"};

// The furthest save point reached in the running level, -1 if none.
int SavePointReachedHere();
// Stores `index` as the running level's furthest save point.
void StoreSavePointHere(int index);

// One row of the docs' table of stored preferences.
struct Description {
  std::string_view key;
  std::string type, fallback, range;
  std::string_view appliedBy, meaning;
};
std::vector<Description> Describe();

// The stored graphics quality, sound switch, group volumes and headphones mode, applied once
// when the game starts, before the first frame of the first level.
void ApplyAtStart();

}  // namespace Gravemoor::Settings
