/*
 * Opens a library at run time and looks up its functions, keeping the first error.
 */
#include "engine/SharedLibrary.h"

#include <dlfcn.h>

namespace Engine {

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname) {
#ifndef __EMSCRIPTEN__  // linked in there (GRAVEMOOR_BIND)
  // RTLD_NOW resolves functions at once, so an unresolved one fails here, not at a later call.
  handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) error_ = std::string(soname) + " could not be loaded: " + dlerror();
#endif
}

void* SharedLibrary::Find(const char* symbol) {
  if (!handle_) return nullptr;
  void* found = dlsym(handle_, symbol);
  if (!found && error_.empty()) error_ = soname_ + " has no " + symbol + " (too old a version?)";
  return found;
}

}  // namespace Engine
