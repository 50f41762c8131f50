/*
 * Fills one process-wide table of OpenAL functions from the shared library and hands it out.
 */
#include "engine/sound/OpenAlLibrary.h"

#include "engine/SharedLibrary.h"

namespace Engine {

namespace {

void BindAll(SharedLibrary& library, OpenAlLibrary& al) {
#define GRAVEMOOR_OPENAL_BIND(name) GRAVEMOOR_BIND(library, al, name);
  GRAVEMOOR_OPENAL_FUNCTIONS(GRAVEMOOR_OPENAL_BIND)
#undef GRAVEMOOR_OPENAL_BIND
}

// Loads on the first call and keeps the outcome, so a failed load is not tried again.
const LoadedTable<OpenAlLibrary>& Loaded() {
  static const LoadedTable<OpenAlLibrary> table = LoadTable<OpenAlLibrary>("libopenal.so.1", BindAll);
  return table;
}

}  // namespace

const OpenAlLibrary* OpenAlLibrary::Get() { return Loaded().IfComplete(); }

const std::string& OpenAlLibrary::LoadError() { return Loaded().error; }

// Does not check that loading succeeded; Get() must have returned non-null first.
const OpenAlLibrary& Al() { return Loaded().functions; }

}  // namespace Engine
