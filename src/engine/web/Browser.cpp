/*
 * Answers the runtime's questions about the browser page through small JavaScript functions, and
 * starts the saving of preferences.
 */
#include "engine/web/Browser.h"

#include <emscripten.h>

namespace Engine::Browser {

namespace {

// A phone's short side is 320 to about 480 CSS pixels; a small tablet starts near 600.
constexpr int kPhoneShortSide = 540;

// Passing false copies from memory to IndexedDB. The copy ends later, so FlushStorage returns
// before the data is stored and an error reaches only this callback.
EM_JS(void, SyncToIndexedDb, (), {
  FS.syncfs(false, function(error) {
    if (error) Module.storageRefused('it cannot be written (' + error + ')');
  });
});

EM_JS(int, HasTouchAndNoMouse, (), {
  return navigator.maxTouchPoints > 0 && !matchMedia('(any-pointer: fine)').matches;
});

// The smaller side is the same however the device is turned.
EM_JS(int, ScreenShortSide, (), { return Math.min(screen.width, screen.height); });
EM_JS(int, PageWidth, (), { return innerWidth; });
EM_JS(int, PageHeight, (), { return innerHeight; });

}  // namespace

void FlushStorage() { SyncToIndexedDb(); }

bool TouchOnly() { return HasTouchAndNoMouse() != 0; }

bool PhoneSized() { return ScreenShortSide() <= kPhoneShortSide; }

void PageSize(int& width, int& height) {
  width = PageWidth();
  height = PageHeight();
}

}  // namespace Engine::Browser
