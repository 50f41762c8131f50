// Dear ImGui's GL backend, built once for GLES 3.0 with its calls going through epoxy. That
// build also runs on a 3.3 core context, so the developer overlay works on both renderers;
// it replaces the desktop-only copy in the packaged static library. On the web the backend
// includes emscripten's GLES 3 headers itself.
#ifndef __EMSCRIPTEN__
#include <epoxy/gl.h>

// Epoxy names every enum, but GLES has no polygon modes: keep the backend from using them.
#undef GL_POLYGON_MODE
#define __gles2_gl3_h_ 1  // epoxy already declared what GLES3/gl3.h would
#endif
#define IMGUI_IMPL_OPENGL_ES3
#include "imgui_impl_opengl3.cpp"
