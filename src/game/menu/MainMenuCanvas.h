// The main menu level's screen: the menu with its buttons, the settings panel, and the
// loading screen that loads the gameplay level in the background behind a percentage bar.
// The bar is a fixed one-second animation of 101 steps (%0 to %100), not a reading of the
// load; the start button comes up when it is full, and only its press lets the loaded
// level replace the menu. Starting the level also sets the time scale back to 1, which a
// paused or finished game left at 0 when it returned here.
//
// Level authors set: SceneName_GamePlay (the level to load), Panel_MainMenu,
// Panel_Settings, Panel_Loading, image_Progress (a filled image), text_Progress (the
// caption; its parent is the bar group, hidden once the bar is full), ButtonStart.
// Widget actions: Click_PlayGame, Click_Start, Click_Settings, Click_Close_Settings,
// Click_Exit. A controller's back button closes the settings.
#pragma once

#include <string>

#include "platform/Scene.h"
#include "platform/UI.h"

namespace Gravemoor {

class MainMenuCanvas : public Platform::Behaviour {
 public:
  using Object = Platform::Handle<Platform::GameObject>;

  std::string SceneName_GamePlay;
  Object Panel_MainMenu;
  Object Panel_Settings;
  Platform::Handle<Platform::Image> image_Progress;
  Object Panel_Loading;
  Platform::Handle<Platform::Text> text_Progress;
  Object ButtonStart;
  float progress = 0;
  Platform::LevelLoad asyncLoad;

  void Start() override;
  void Update() override;

  void Click_PlayGame();
  void Click_Start();
  void Click_Settings();
  void Click_Close_Settings();
  void Click_Exit();
  Platform::Coroutine StartToLoadTheGame();

  static void Reflect(Platform::TypeBuilder<MainMenuCanvas>& t) {
    using M = MainMenuCanvas;
    t.Field("SceneName_GamePlay", &M::SceneName_GamePlay)
        .Field("Panel_MainMenu", &M::Panel_MainMenu).Required()
        .Field("Panel_Settings", &M::Panel_Settings).Required()
        .Field("image_Progress", &M::image_Progress).Required()
        .Field("Panel_Loading", &M::Panel_Loading).Required()
        .Field("text_Progress", &M::text_Progress).Required()
        .Field("ButtonStart", &M::ButtonStart).Required()
        .Field("progress", &M::progress).State()
        .Method("Click_PlayGame", &M::Click_PlayGame)
        .Method("Click_Start", &M::Click_Start)
        .Method("Click_Settings", &M::Click_Settings)
        .Method("Click_Close_Settings", &M::Click_Close_Settings)
        .Method("Click_Exit", &M::Click_Exit);
  }
};

}  // namespace Gravemoor
