// Libraries only some runs need (a window, a sound device) are opened when first needed,
// not when the process starts: a headless run then never maps them, nor the dozens of
// libraries they pull in. Each such library has a table of the functions the runtime calls
// (SdlLibrary, OpenAlLibrary), filled once per process by LoadTable. The web build has no
// dlopen and links those libraries in: there each slot takes the function's own address.
#pragma once

#include <string>

namespace Engine {

class SharedLibrary {
 public:
  // Opens the library by its soname. It is never closed: its threads and callbacks may be
  // in use until the process exits.
  explicit SharedLibrary(const char* soname);

  // Looks `symbol` up into `slot`; after a miss the library counts as failed.
  template <class Pointer>
  void Bind(Pointer& slot, const char* symbol) {
    slot = reinterpret_cast<Pointer>(Find(symbol));
  }
  bool Ok() const { return error_.empty(); }
  // Why the library, or the first missing function, could not be had.
  const std::string& Error() const { return error_; }

 private:
  void* Find(const char* symbol);

  void* handle_ = nullptr;
  std::string soname_, error_;
};

#ifdef __EMSCRIPTEN__
#define GRAVEMOOR_BIND(library, table, name) ((void)(library), (table).name = &::name)
#else
#define GRAVEMOOR_BIND(library, table, name) (library).Bind((table).name, #name)
#endif

template <class Table>
struct LoadedTable {
  Table functions;
  std::string error;  // empty when every function was found

  const Table* IfComplete() const { return error.empty() ? &functions : nullptr; }
};

// Opens `soname` and fills a table with `bindAll(library, table)`.
template <class Table>
LoadedTable<Table> LoadTable(const char* soname, void (*bindAll)(SharedLibrary&, Table&)) {
  LoadedTable<Table> loaded;
  SharedLibrary library(soname);
  if (library.Ok()) bindAll(library, loaded.functions);
  loaded.error = library.Error();
  return loaded;
}

}  // namespace Engine
