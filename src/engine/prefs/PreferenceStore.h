// The preference store: ints, floats and strings by key, kept in one JSON file (a flat
// object, {"Difficulty": 1, "MouseSensivity": 0.75}). Save() replaces the file atomically
// (temporary file in the same folder, flushed to disk, renamed, folder flushed), so a kill
// at any moment leaves either the old file or the new one. A corrupt or unreadable file is
// renamed aside with a timestamp, one warning names both paths, and the store starts empty.
// Opening a store removes the temporaries ("prefs.json.tmp-PID-N") that saves of processes
// no longer running left beside the file when they were killed half way.
//
// Reading a key under another type: GetFloat of an int gives the int; any other mismatch
// (GetInt of a float, GetString of a number, a number of a string) gives the default and
// one warning per key. A Set replaces the key's type.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

class PreferenceStore {
 public:
  using Value = std::variant<int, float, std::string>;

  // Reads `file`; a missing file gives an empty store.
  explicit PreferenceStore(std::filesystem::path file);

  const std::filesystem::path& File() const { return file_; }

  int GetInt(std::string_view key, int defaultValue) const;
  float GetFloat(std::string_view key, float defaultValue) const;
  std::string GetString(std::string_view key, std::string_view defaultValue) const;
  void SetInt(std::string_view key, int value);
  // Infinities and NaN cannot be stored (JSON has no such numbers): refused with a warning.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the file now; false, with a warning and the old file untouched, when it cannot.
  bool Save();
  // Something changed since the file was read or last written.
  bool Changed() const { return changed_; }

 private:
  void Read();
  void SetAside(const std::string& why);
  void Put(std::string_view key, Value value);
  // The value of `key` read as a T; nullopt when absent or (with one warning) of another type.
  template <class T>
  std::optional<T> Typed(std::string_view key, const char* wanted) const;

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  mutable std::set<std::string, std::less<>> warnedKeys_;
  bool changed_ = false;
  bool locked_ = false;  // a bad file could not be moved aside: never write over it
};

// The store behind Platform::Preferences, opened on first use and saved at exit if changed.
PreferenceStore& Preferences();
// Writes the store in use if anything changed since it was read or written: at exit, and
// whenever the system may end the app without asking (a phone's app sent to the background).
void SaveChangedPreferences();
// Points Platform::Preferences at `file` (the app's --prefs) from now on, first saving the
// changes made to the store in use.
void UsePreferencesFile(std::filesystem::path file);
// $XDG_CONFIG_HOME/gravemoor/prefs.json, else ~/.config/gravemoor/prefs.json.
std::filesystem::path DefaultPreferencesFile();

}  // namespace Engine
