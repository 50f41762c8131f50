#include "menu/YouWin.h"

#include <algorithm>

#include "core/GameEvents.h"
#include "core/Requirements.h"

void YouWin::Start() { Gravemoor::Require(*this); }

void YouWin::Update() {
  if (hasWon) return;
  // Never below zero: the field's range stops there, and the last frame takes what is left.
  gameTime = std::max(gameTime - Platform::Time::DeltaTime(), 0.0f);
  if (gameTime <= 0) ShowWinScreen();
}

void YouWin::OnTriggerEnter(Platform::Collider& other) {
  if (player && &other.transform() == player.Get()) ShowWinScreen();
}

void YouWin::ShowWinScreen() {
  hasWon = true;
  if (winUI) winUI->SetActive(true);
  Platform::Publish(Gravemoor::ModeChanged{Gravemoor::Mode::Ended});
  Platform::Time::SetTimeScale(0);
}
