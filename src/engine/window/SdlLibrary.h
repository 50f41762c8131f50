// The SDL2 functions the runtime calls, from the library opened on first use (the first
// window, or the first device event). SDL2 brings about fifty libraries with it (X11,
// Wayland, PulseAudio, ALSA, D-Bus...) that a headless run never needs.
#pragma once

#include <SDL.h>

#include <string>

#define GRAVEMOOR_SDL_FUNCTIONS(X)                                                                       \
  X(SDL_GetError) X(SDL_SetHint) X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_PollEvent)              \
  X(SDL_CreateWindow) X(SDL_DestroyWindow) X(SDL_SetWindowSize) X(SDL_SetWindowFullscreen)               \
  X(SDL_SetWindowGrab) X(SDL_SetRelativeMouseMode) X(SDL_ShowCursor)                                     \
  X(SDL_GL_SetAttribute) X(SDL_GL_CreateContext) X(SDL_GL_DeleteContext) X(SDL_GL_MakeCurrent)           \
  X(SDL_GL_GetCurrentContext) X(SDL_GL_GetDrawableSize) X(SDL_GL_SetSwapInterval) X(SDL_GL_SwapWindow)   \
  X(SDL_GameControllerOpen) X(SDL_GameControllerClose) X(SDL_GameControllerGetJoystick)                  \
  X(SDL_JoystickInstanceID) X(SDL_GameControllerHasRumble) X(SDL_GameControllerRumble)

namespace Engine {

struct SdlLibrary {
#define GRAVEMOOR_SDL_SLOT(name) decltype(&::name) name = nullptr;
  GRAVEMOOR_SDL_FUNCTIONS(GRAVEMOOR_SDL_SLOT)
#undef GRAVEMOOR_SDL_SLOT

  // SDL2, opened on the first call; nullptr when it cannot be, with the reason in LoadError().
  static const SdlLibrary* Get();
  static const std::string& LoadError();
  // Whether Get() has opened it; never loads it.
  static bool IsLoaded();
};

}  // namespace Engine
