/*
 * Fits the game to the web page it runs in. ChooseForDevice fills in arguments the command line
 * left out, and Attach then keeps the world and may lower its quality. Both read the stored
 * preferences, so the preferences file has to be selected first. The exported dump function reads
 * the world that Attach stored.
 */
#include "Browser.h"

#include <emscripten.h>

#include <algorithm>

#include "engine/input/InputState.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Snapshot.h"
#include "engine/scene/World.h"
#include "engine/web/Browser.h"
#include "platform/Log.h"

namespace App::Browser {

namespace {

// Not owned, and null until Attach runs; the world must outlive later dumps.
Engine::World* attached = nullptr;

// Matches whole arguments only, so "--screen=800x600" does not count as "--screen".
bool Given(const std::vector<std::string>& args, const char* name) {
  return std::find(args.begin(), args.end(), name) != args.end();
}

// A stored value other than "touch" or "desktop", or none, falls back to what the device offers.
std::string ControlScheme() {
  std::string chosen = Engine::Preferences().GetString("Controls", "");
  if (chosen == "touch" || chosen == "desktop") return chosen;
  return Engine::Browser::TouchOnly() ? "touch" : "desktop";
}

}  // namespace

void ChooseForDevice(std::vector<std::string>& args) {
  // Comes first because ControlScheme reads "Controls" from these preferences.
  if (!Given(args, "--prefs")) Engine::UsePreferencesFile(Engine::Browser::kPreferencesFile);
  if (!Given(args, "--controls")) args.insert(args.end(), {"--controls", ControlScheme()});
  if (!Given(args, "--screen")) {
    int width = 0, height = 0;
    Engine::Browser::PageSize(width, height);
    // A 390 by 844 page adds "--screen" and "390x844" as two arguments.
    args.insert(args.end(), {"--screen", std::to_string(width) + "x" + std::to_string(height)});
  }
}

// The -1 default marks a missing choice, so a stored quality level is kept even on a phone.
void Attach(Engine::World& world) {
  attached = &world;
  auto* render = world.Service<Engine::RenderSystem>();
  // The project lists its quality levels from the lowest up.
  if (render && Engine::Browser::PhoneSized() && Engine::Preferences().GetInt("QualitySetting", -1) == -1)
    render->SetQuality(0);
}

void ReportChoices(Engine::World& world) {
  auto* render = world.Service<Engine::RenderSystem>();
  if (!render) return;
  const auto& input = *world.Service<Engine::InputState>();
  float scale = render->Quality().renderScale;
  // The casts drop fractions: a width of 1125 at scale 0.5 is logged as 562.
  Platform::Log::Info("web: quality ", render->Quality().name, " on a ", input.screenWidth, "x", input.screenHeight,
                      " canvas, drawn at ", int(input.screenWidth * scale), "x", int(input.screenHeight * scale),
                      Engine::Browser::PhoneSized() ? " (a phone-sized screen)" : "");
}

void SaveChangedPreferences() {
  if (Engine::Preferences().Changed()) Engine::Preferences().Save();
}

}  // namespace App::Browser

// The whole world as JSON (see docs/automation.md), for a test driving the page. The text
// stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* gravemoor_dump() {
  static Engine::Snapshot snapshot;
  static std::string text;
  if (!App::Browser::attached) return "null";
  // With the replace handler, invalid UTF-8 in a string becomes U+FFFD instead of making dump
  // throw.
  text = snapshot.Take(*App::Browser::attached).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return text.c_str();
}
