// The level's time limit: counts down in game time (standing still while the game is
// paused), shows what is left as minutes and seconds ("59:59"), and when it runs out shows
// its own game-over screen. It does not stop the player or the game; what that screen
// offers is the level's choice.
//
// Level authors set: timerText (the line), gameOverUI (optional; hidden when the level
// starts), timeRemaining (seconds, one hour unless set).
#pragma once

#include "platform/Scene.h"
#include "platform/UI.h"

class Timer : public Platform::Behaviour {
 public:
  Platform::Handle<Platform::Text> timerText;
  Platform::Handle<Platform::GameObject> gameOverUI;
  float timeRemaining = 3600;
  bool isGameOver = false;

  void Start() override;
  void Update() override;

  void UpdateTimerDisplay();
  void GameOver();

  static void Reflect(Platform::TypeBuilder<Timer>& t) {
    t.Field("timerText", &Timer::timerText).Required()
        .Field("gameOverUI", &Timer::gameOverUI)
        .Field("timeRemaining", &Timer::timeRemaining).Range(0, 1e7)
        .Field("isGameOver", &Timer::isGameOver).State()
        .Method("UpdateTimerDisplay", &Timer::UpdateTimerDisplay)
        .Method("GameOver", &Timer::GameOver);
  }
};
