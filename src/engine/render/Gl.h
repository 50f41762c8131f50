// The GL entry points: libepoxy's on the desktop (a 3.3 core or a GLES 3.0 context), and on
// the web emscripten's GLES 3 headers over WebGL 2.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace Engine {

// Whether the current context speaks GLES (shaders then take the "300 es" header).
inline bool CurrentContextIsGles() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  return !epoxy_is_desktop_gl();
#endif
}

}  // namespace Engine
