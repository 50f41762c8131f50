// Platform::Preferences over one process-wide store, since preferences outlive levels and worlds.
#include "platform/Preferences.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "engine/prefs/PreferenceStore.h"

namespace Engine {

namespace {

// The store is built at the first call, not at program start. Preferences() calls this before it
// registers the exit handler, and exit undoes things in reverse order, so the handler saves a
// store that still exists.
std::unique_ptr<PreferenceStore>& Current() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}

std::filesystem::path& ChosenFile() {
  static std::filesystem::path file;
  return file;
}

}  // namespace

// The store is null before first use and again after UsePreferencesFile, so there may be nothing
// to write at exit.
void SaveChangedPreferences() {
  if (auto& store = Current(); store && store->Changed()) store->Save();
}

std::filesystem::path DefaultPreferencesFile() {
  // The XDG base directory rules ignore a relative $XDG_CONFIG_HOME.
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "gravemoor" / "prefs.json";
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) {
    const passwd* user = getpwuid(getuid());
    home = user ? user->pw_dir : ".";
  }
  return std::filesystem::path(home) / ".config" / "gravemoor" / "prefs.json";
}

PreferenceStore& Preferences() {
  auto& store = Current();
  if (!store) {
    // A static, so reopening the store after a switch of files does not register the handler a
    // second time.
    static const bool registered = std::atexit(SaveChangedPreferences) == 0;
    (void)registered;
    store = std::make_unique<PreferenceStore>(ChosenFile().empty() ? DefaultPreferencesFile() : ChosenFile());
  }
  return *store;
}

// Saves before dropping the old store, since dropping it alone would lose its changes. The new
// file is not opened until the next Preferences() call. References obtained earlier from
// Preferences() dangle after this.
void UsePreferencesFile(std::filesystem::path file) {
  SaveChangedPreferences();
  Current().reset();
  ChosenFile() = std::move(file);
}

}  // namespace Engine

namespace Platform::Preferences {

using Engine::Preferences;

int GetInt(std::string_view key, int defaultValue) { return Preferences().GetInt(key, defaultValue); }
float GetFloat(std::string_view key, float defaultValue) { return Preferences().GetFloat(key, defaultValue); }
std::string GetString(std::string_view key, std::string_view defaultValue) {
  return Preferences().GetString(key, defaultValue);
}
void SetInt(std::string_view key, int value) { Preferences().SetInt(key, value); }
void SetFloat(std::string_view key, float value) { Preferences().SetFloat(key, value); }
void SetString(std::string_view key, std::string_view value) { Preferences().SetString(key, value); }
bool HasKey(std::string_view key) { return Preferences().HasKey(key); }
void DeleteKey(std::string_view key) { Preferences().DeleteKey(key); }
void DeleteAll() { Preferences().DeleteAll(); }
// Writes even when nothing changed; the store logs a failure, and its result is not passed on.
void Save() { Preferences().Save(); }

}  // namespace Platform::Preferences
