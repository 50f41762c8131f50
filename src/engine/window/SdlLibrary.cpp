/*
 * Loads SDL at run time on first use and serves its functions from one shared table.
 */
#include "engine/window/SdlLibrary.h"

#include <atomic>

#include "engine/SharedLibrary.h"

namespace Engine {

namespace {

// Kept apart from the table so that IsLoaded can answer without causing a load.
std::atomic<bool> loaded{false};

void BindAll(SharedLibrary& library, SdlLibrary& sdl) {
// Applied to each name in the function list, this yields one bind per function.
#define GRAVEMOOR_SDL_BIND(name) GRAVEMOOR_BIND(library, sdl, name);
  GRAVEMOOR_SDL_FUNCTIONS(GRAVEMOOR_SDL_BIND)
#undef GRAVEMOOR_SDL_BIND
}

const LoadedTable<SdlLibrary>& Loaded() {
  // A static local is initialised once, even when several threads arrive together.
  static const LoadedTable<SdlLibrary> table = [] {
    auto opened = LoadTable<SdlLibrary>("libSDL2-2.0.so.0", BindAll);
    loaded = opened.error.empty();
    return opened;
  }();
  return table;
}

}  // namespace

const SdlLibrary* SdlLibrary::Get() { return Loaded().IfComplete(); }

const std::string& SdlLibrary::LoadError() { return Loaded().error; }

bool SdlLibrary::IsLoaded() { return loaded; }

}  // namespace Engine
