/*
 * Reads, writes and describes the preferences declared in the header, going to the platform's
 * store on each read and keeping no copy of the values. A read with nothing stored gives a
 * default, and a number out of range comes back clamped while the store keeps what it had. The
 * state held here is the table of bad values already warned about, which ApplyAtStart empties
 * before it applies the stored graphics and sound settings. Writes do not save to disk themselves;
 * a caller that needs that calls Preferences::Save, as the save points do.
 */
#include "core/Settings.h"

#include <algorithm>
#include <map>
#include <type_traits>

#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Rendering.h"
#include "platform/Scene.h"
#include "platform/Sound.h"

namespace Gravemoor::Settings {

namespace Preferences = Platform::Preferences;
namespace QualityLevels = Platform::QualitySettings;

namespace {

// The bad stored value last warned about, per key, since the game started.
std::map<std::string, std::string, std::less<>>& Warned() {
  static std::map<std::string, std::string, std::less<>> warned;
  return warned;
}

// Once per key and stored value: a bad value read on every frame warns once, a new one again.
template <class T, class... Why>
void WarnOnce(std::string_view key, T stored, const Why&... why) {
  std::string value = Platform::Concat(stored);
  // try_emplace leaves an existing entry alone, so `it` still holds the last value warned about.
  // For a Difficulty of 5, 5, 7, 5 the warnings come at the first, third and fourth reads, since
  // only the latest value is remembered.
  auto [it, fresh] = Warned().try_emplace(std::string(key), value);
  if (!fresh && it->second == value) return;
  it->second = value;
  Platform::Log::Warning("preference \"", key, "\": the stored ", stored, why...);
}

template <class T>
T Clamped(const Setting<T>& s, T stored) {
  // Uses Max() rather than `max`, which is 0 for the quality setting. A stored MouseSensitivity of
  // 5 is read as 3.
  T clamped = std::clamp(stored, s.min, s.Max());
  if (clamped != stored) WarnOnce(s.key, stored, " is outside ", s.min, " to ", s.Max(), "; read as ", clamped);
  return clamped;
}

template <class T>
std::string TypeText() {
  if constexpr (std::is_same_v<T, bool>) return "switch: 1 on, 0 off";
  else if constexpr (std::is_same_v<T, int>) return "whole number";
  else return "number";
}

template <class T>
Description Describe(const Setting<T>& s) {
  // The setting's own text wins: FieldOfView is described as "the level's camera", not as 65.
  std::string fallback = !s.fallbackText.empty() ? std::string(s.fallbackText)
                         : s.qualityLevel          ? "the level the game runs at (the project's `defaultQuality`)"
                         : std::is_same_v<T, bool> ? (s.fallback ? "1" : "0")
                                                   : Platform::Concat(s.fallback);
  std::string range = s.qualityLevel ? "0 to the last quality level"
                      : std::is_same_v<T, bool> ? "0 or 1 (anything else is off)"
                                                : Platform::Concat(s.min, " to ", s.max);
  return {s.key, TypeText<T>(), fallback, range, s.appliedBy, s.meaning};
}

}  // namespace

template <class T>
bool Setting<T>::Stored() const {
  return Preferences::HasKey(key);
}

template <class T>
T Setting<T>::Max() const {
  if (!qualityLevel) return max;
  // The inner max keeps an empty list from wrapping below zero: no levels give 0, three levels
  // give 2.
  return T(std::max<size_t>(QualityLevels::Names().size(), 1) - 1);
}

template <class T>
T Setting<T>::Read() const {
  if (!Stored()) {
    if constexpr (std::is_same_v<T, int>)
      if (qualityLevel) return QualityLevels::GetQualityLevel();
    return fallback;
  }
  if constexpr (std::is_same_v<T, bool>) {
    int stored = Preferences::GetInt(key, fallback);
    // A bad switch value reads as off even when the default is on: Sound with 2 stored is silent.
    if (stored != 0 && stored != 1) WarnOnce(key, stored, " is neither 0 nor 1; read as off");
    return stored == 1;
  } else if constexpr (std::is_same_v<T, int>) {
    return Clamped(*this, Preferences::GetInt(key, fallback));
  } else {
    return Clamped(*this, Preferences::GetFloat(key, fallback));
  }
}

// Stores the value as given; the range is applied when it is read back.
template <class T>
void Setting<T>::Write(T value) const {
  if constexpr (std::is_same_v<T, float>) Preferences::SetFloat(key, value);
  else Preferences::SetInt(key, int(value));  // a switch stores 1 or 0
}

// The members are defined in this file, so other files can link only against the types listed
// here. A setting of a new type needs its own line.
template struct Setting<int>;
template struct Setting<float>;
template struct Setting<bool>;

std::string TextSetting::Read() const { return Preferences::GetString(key); }
void TextSetting::Write(std::string_view value) const { Preferences::SetString(key, value); }

// An index stored by another level is ignored: 7 reached elsewhere reads as -1 here, so even a
// save point with index 0 counts as progress.
int SavePointReachedHere() {
  return SavingLevel.Read() == Platform::Levels::ActiveName() ? SavingIndex.Read() : SavingIndex.fallback;
}

// Writes the level's name along with the index, or the number would count for whichever level was
// named before. It does not compare with the old index; SaverScript does that first.
void StoreSavePointHere(int index) {
  SavingLevel.Write(Platform::Levels::ActiveName());
  SavingIndex.Write(index);
}

// The text settings are written out by hand because the template above takes only Setting<T>.
std::vector<Description> Describe() {
  return {Describe(Quality),         Describe(Difficulty),     Describe(MouseSensitivity),
          Describe(Sound),           Describe(EffectsVolume),  Describe(AmbienceVolume),
          Describe(VoiceVolume),     Describe(MusicVolume),    Describe(Headphones),
          Describe(InvertMouseY),    Describe(InvertTouchY),   Describe(InvertControllerY),
          Describe(FieldOfView),     Describe(HeadBob),        Describe(CameraShake),
          Describe(Subtitles),       Describe(TextSize),       Describe(SavingIndex),
          {SavingLevel.key, "text", "empty (no level)", "a level's name", SavingLevel.appliedBy, SavingLevel.meaning},
          {TouchLayout.key, "text", "empty (the level's layout)", "entries of a control's name and four numbers",
           TouchLayout.appliedBy, TouchLayout.meaning}};
}

void ApplyAtStart() {
  Warned().clear();
  // With nothing stored, the runtime stays at the level it already runs at.
  if (Quality.Stored()) QualityLevels::SetQualityLevel(Quality.Read(), true);
  // The switch sets the master volume alone, so each group keeps its own volume while the sound is
  // off.
  Platform::AudioListener::SetVolume(Sound.Read() ? 1.0f : 0.0f);
  for (int g = 0; g < Platform::kAudioGroups; ++g)
    Platform::AudioListener::SetGroupVolume(Platform::AudioGroup(g), GroupVolumes[size_t(g)]->Read());
  // Read has clamped the number to 0 to 2 before it is cast to a mode.
  Platform::AudioListener::SetHrtf(Platform::HrtfMode(Headphones.Read()));
}

}  // namespace Gravemoor::Settings
