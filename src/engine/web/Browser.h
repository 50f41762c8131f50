// What the runtime asks of the browser page it runs in (the web build only): the device it
// is on, and the storage that keeps the preferences.
#pragma once

namespace Engine::Browser {

// In a folder that the page mounts on IndexedDB before the game starts (app/web/storage.js).
inline constexpr const char* kPreferencesFile = "/prefs/prefs.json";

// Writes the preference folder back to IndexedDB; a refusal is warned about once.
void FlushStorage();

// A touch screen and no mouse, as on a phone or a tablet.
bool TouchOnly();

// A screen whose short side is a phone's (in CSS pixels, whatever the pixel density).
bool PhoneSized();

// The page's size in CSS pixels, which the canvas fills.
void PageSize(int& width, int& height);

}  // namespace Engine::Browser
