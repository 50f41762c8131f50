/*
 * Opens an SDL window with a GL context and holds both until the Window is destroyed. Open must
 * succeed before SetVsync or Swap has any use: it fetches the SDL function table into sdl_, which
 * the later calls go through. The copied options_ stay live afterwards, since resizing and vsync
 * changes are written back to them and offscreen sizes are read from them.
 */
#include "engine/window/Window.h"

#include <cstdlib>

#include "engine/window/SdlLibrary.h"

namespace Engine {

namespace {

// SDL reads these attributes when it creates the window and the context, so this must run before
// SDL_CreateWindow. With gles set the request is ES 3.0, otherwise core 3.3.
void RequestContext(const SdlLibrary& sdl, bool gles) {
  sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  sdl.SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  sdl.SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

}  // namespace

bool Window::NoDisplay() {
#ifdef __EMSCRIPTEN__
  return false;  // the page's canvas
#else
  // Either variable is enough to count as a display; the result is true only when both are unset.
  return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
#endif
}

bool Window::Open(const WindowOptions& options, std::string& error) {
  options_ = options;
  sdl_ = SdlLibrary::Get();
  if (!sdl_) {
    error = SdlLibrary::LoadError();
    return false;
  }
  const SdlLibrary& sdl = *sdl_;
  if (options_.offscreen) {
    // SDL's offscreen driver draws through EGL, which needs a platform without a display.
    setenv("EGL_PLATFORM", "surfaceless", 0);
    // The video driver is chosen while the video subsystem starts, so the hint has to come before
    // SDL_InitSubSystem.
    sdl.SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  // A virtual or background controller keeps reporting while an offscreen window lacks focus.
  sdl.SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (sdl.SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL could not start its video: ") + sdl.SDL_GetError();
    return false;
  }
  RequestContext(sdl, options_.gles);
  // High DPI lets the drawable be larger than the window: 1280x720 on a 2x screen can give
  // 2560x1440 pixels.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (options_.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
  window_ = sdl.SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 options_.width, options_.height, flags);
  if (!window_) {
    error = std::string("SDL could not open a window: ") + sdl.SDL_GetError();
    return false;
  }
  context_ = sdl.SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("no ") + (options_.gles ? "GLES 3.0" : "OpenGL 3.3 core") + " context: " + sdl.SDL_GetError();
    sdl.SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  // The swap interval applies to the current context, so SetVsync has to follow this call.
  sdl.SDL_GL_MakeCurrent(window_, context_);
  SetVsync(options_.vsync);
  return true;
}

// The context goes before the window it was made for. A handle is only set through sdl_, so sdl_
// is non-null wherever it is used here.
Window::~Window() {
  if (context_) sdl_->SDL_GL_DeleteContext(context_);
  if (window_) sdl_->SDL_DestroyWindow(window_);
  if (window_ || context_) sdl_->SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

int Window::Width() const {
  if (options_.offscreen || !window_) return options_.width;
  int w = 0, h = 0;
  sdl_->SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::Height() const {
  if (options_.offscreen || !window_) return options_.height;
  int w = 0, h = 0;
  sdl_->SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void Window::Resize(int width, int height) {
  options_.width = width, options_.height = height;
  if (window_) sdl_->SDL_SetWindowSize(window_, width, height);
}

void Window::SetFullscreen(bool fullscreen) {
  fullscreen_ = fullscreen;
  if (window_ && !options_.offscreen) sdl_->SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// SDL returns nonzero for -1 where adaptive vsync is unsupported, and the call then falls back to
// interval 1. Off goes straight to 0.
void Window::SetVsync(bool on) {
  options_.vsync = on;
  // Adaptive first: a missed frame tears instead of halving the rate.
  if (on && sdl_->SDL_GL_SetSwapInterval(-1) == 0) return;
  sdl_->SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::Swap() {
  if (window_) sdl_->SDL_GL_SwapWindow(window_);
}

}  // namespace Engine
