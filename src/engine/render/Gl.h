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

// Whether glInvalidateFramebuffer may be called: core in GLES 3.0 and GL 4.3; a 3.3 context
// may have it as an extension.
inline bool CurrentContextCanInvalidate() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  return !epoxy_is_desktop_gl() || epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_invalidate_subdata");
#endif
}

}  // namespace Engine
