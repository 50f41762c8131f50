// The game in a browser page (the web build only). What a desktop player says on the command
// line, the page decides from the device; the browser owns the main loop; and the page can
// read the game's state (Module._gravemoor_dump, for the browser test).
#pragma once

#include <string>
#include <vector>

namespace Engine {
class World;
}

namespace App::Browser {

// Preferences in the browser's storage, then the switches the device calls for, added to
// `args` unless given there: the control scheme (the "Controls" preference, else touch on a
// touch screen without a mouse) and the page's size.
void ChooseForDevice(std::vector<std::string>& args);

// The world the page's dump reads; a phone-sized screen starts at the lowest quality unless
// the player chose one.
void Attach(Engine::World& world);

// Once the canvas exists: says in the log which quality and resolution were chosen.
void ReportChoices(Engine::World& world);

// A page is never told it is closing in time to save: the preferences are saved, and the
// browser's storage written, at the end of each frame that changed one.
void SaveChangedPreferences();

}  // namespace App::Browser
