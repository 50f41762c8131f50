/*
 * Runs the countdown from Update until isGameOver is set, which keeps the ending from repeating
 * each frame. The frame that reaches 0 draws 00:00, and the next one calls GameOver.
 */
#include "menu/Timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/GameEvents.h"
#include "core/Requirements.h"

void Timer::Start() {
  if (gameOverUI) gameOverUI->SetActive(false);
  Gravemoor::Require(*this);
}

void Timer::Update() {
  if (isGameOver) return;
  if (timeRemaining > 0) {
    // Never below 0: the field's range guard would clamp it and warn at every time-up.
    timeRemaining = std::max(timeRemaining - Platform::Time::DeltaTime(), 0.0f);
    UpdateTimerDisplay();
  } else {
    GameOver();
  }
}

void Timer::UpdateTimerDisplay() {
  if (!timerText) return;
  // Both parts round down: 125.7 seconds shows as 02:05, and the last second reads 00:00.
  int minutes = int(std::floor(timeRemaining / 60));
  int seconds = int(std::floor(std::fmod(timeRemaining, 60.0f)));
  char line[32];
  std::snprintf(line, sizeof line, "%02d:%02d", minutes, seconds);
  timerText->text = line;
}

void Timer::GameOver() {
  isGameOver = true;
  timeRemaining = 0;
  UpdateTimerDisplay();
  if (gameOverUI) gameOverUI->SetActive(true);
  Platform::Publish(Gravemoor::ModeChanged{Gravemoor::Mode::Ended});
}
