#include "menu/Timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/GameEvents.h"
#include "core/Requirements.h"

void Timer::Start() {
  if (gameOverUI) gameOverUI->SetActive(false);
  Gravemoor::Require(*this, {{timerText, "its timerText"}});
}

void Timer::Update() {
  if (isGameOver) return;
  if (timeRemaining > 0) {
    timeRemaining -= Platform::Time::DeltaTime();
    UpdateTimerDisplay();
  } else {
    GameOver();
  }
}

void Timer::UpdateTimerDisplay() {
  if (!timerText) return;
  // The last step of the countdown overshoots below 0; the line shows 00:00 for that frame
  // rather than "-01:-01".
  float left = std::max(timeRemaining, 0.0f);
  int minutes = int(std::floor(left / 60));
  int seconds = int(std::floor(std::fmod(left, 60.0f)));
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
