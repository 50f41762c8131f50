#include "menu/YouWin.h"

#include "core/GameEvents.h"
#include "core/Requirements.h"

void YouWin::Start() { Gravemoor::Require(*this); }

void YouWin::Update() {
  if (hasWon) return;
  gameTime -= Platform::Time::DeltaTime();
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
