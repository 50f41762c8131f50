// The game's one window and its GL context: OpenGL 3.3 core on desktops, GLES 3.0 where
// asked for (GRAVEMOOR_GLES=1, and always on phones). Without a display it is an offscreen
// surface of SDL's offscreen driver, so headless runs still draw and take pictures.
#pragma once

#include <string>

struct SDL_Window;

namespace Engine {

struct SdlLibrary;

struct WindowOptions {
  int width = 1280, height = 720;
  bool gles = false;
  bool vsync = true;
  bool offscreen = false;  // no display: an invisible surface of the requested size
  std::string title = "Gravemoor";
};

class Window {
 public:
  // Opens the window and makes its context current; false with `error` saying why.
  bool Open(const WindowOptions& options, std::string& error);
  ~Window();

  bool IsGles() const { return options_.gles; }
  bool IsOffscreen() const { return options_.offscreen; }
  // The drawable size in pixels.
  int Width() const;
  int Height() const;
  // Offscreen surfaces take their new size here; real windows follow the user.
  void Resize(int width, int height);
  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const { return fullscreen_; }
  void SetVsync(bool on);
  void Swap();
  SDL_Window* Handle() const { return window_; }
  void* Context() const { return context_; }

  // True when no display server can be reached, so the offscreen driver must be used.
  static bool NoDisplay();

 private:
  WindowOptions options_;
  const SdlLibrary* sdl_ = nullptr;  // set once Open has loaded SDL2
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
};

}  // namespace Engine
