/*
 * Opens the window on demand and feeds SDL's events to the game once per frame. BeginFrame drains
 * the queue through Handle, which deals with quitting, saving, resizing and F11 itself, then
 * offers the event to eventFilter and finally has devices_ translate it for the InputState. Cursor
 * and rumble are applied after the drain, so they see the state left by this frame's events.
 */
#include "engine/window/WindowSystem.h"

#include <cstdlib>

#include "engine/Modules.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/window/SdlLibrary.h"
#include "platform/Log.h"

namespace Engine {

std::shared_ptr<Window> WindowSystem::Ensure(World& world) {
  // A failed open is remembered in failed_, so later calls return null without retrying or logging
  // again.
  if (window_ || failed_) return window_;
  WindowOptions options;
  options.offscreen = world.Options().headless || Window::NoDisplay();
  const char* gles = std::getenv("GRAVEMOOR_GLES");
#ifdef __EMSCRIPTEN__
  gles = "1";  // WebGL 2 is GLES 3.0
#endif
  options.gles = gles && std::string(gles) == "1";
  options.vsync = !options.offscreen;
  // The InputState supplies the wanted size here and gets the window's real size back after
  // opening; the two can differ on a high DPI screen.
  options.width = world.Service<InputState>()->screenWidth;
  options.height = world.Service<InputState>()->screenHeight;
  auto window = std::make_shared<Window>();
  std::string error;
  if (!window->Open(options, error)) {
    failed_ = true;
    Platform::Log::Error("window: ", error);
    return nullptr;
  }
  window_ = std::move(window);
  world.Service<InputState>()->SetScreenSize(window_->Width(), window_->Height());
  return window_;
}

void WindowSystem::BeginFrame(World& world) {
  if (!world.Options().headless) Ensure(world);
  // No window means no polling, whether opening failed or a headless world has not asked to draw
  // yet.
  if (!window_) return;
  SDL_Event event;
  while (SdlLibrary::Get()->SDL_PollEvent(&event)) Handle(world, event);
  InputState& input = *world.Service<InputState>();
  devices_.ApplyCursor(window_->Handle(), input);
  if (auto rumble = input.TakeRumble()) devices_.Rumble(*rumble);
}

namespace {

// A phone kills an app in the background without a word, and a desktop player who switches
// away may never come back to quit properly.
bool MayBeEndedUnasked(const SDL_Event& event) {
  return event.type == SDL_APP_WILLENTERBACKGROUND ||
         (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST);
}

}  // namespace

void WindowSystem::Handle(World& world, const SDL_Event& event) {
  if (event.type == SDL_QUIT) world.RequestQuit();
  if (MayBeEndedUnasked(event)) SaveChangedPreferences();
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
    world.Service<InputState>()->SetScreenSize(window_->Width(), window_->Height());
  // Holding F11 sends repeated key events; skipping them gives one toggle per press.
  if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat)
    window_->SetFullscreen(!window_->IsFullscreen());
  // The filter comes after the steps above, so it cannot hold back a quit, a save, a resize or
  // F11.
  if (eventFilter && eventFilter(event)) return;
  pending_.clear();
  devices_.Translate(event, window_->Width(), window_->Height(), pending_);
  for (auto& e : pending_) world.Service<InputState>()->Push(std::move(e));
}

void AddWindowSystem(World& world) { world.AddSystem(std::make_unique<WindowSystem>()); }

}  // namespace Engine
