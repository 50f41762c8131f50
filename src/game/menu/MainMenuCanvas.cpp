/*
 * Switches between the menu's panels and runs the loading screen as a coroutine. Click_PlayGame
 * starts it, and Click_Start finishes the job by allowing the held level to activate.
 */
#include "menu/MainMenuCanvas.h"

#include <cmath>
#include <string>

#include "core/Actions.h"
#include "core/Requirements.h"
#include "platform/Input.h"

namespace Gravemoor {

void MainMenuCanvas::Start() {
  Platform::Time::SetTimeScale(1);
  Require(*this);
}

void MainMenuCanvas::Update() {
  if (Platform::Input::GetButtonDown(Action::Back) && Panel_Settings && Panel_Settings->ActiveSelf())
    Click_Close_Settings();
}

void MainMenuCanvas::Click_PlayGame() {
  // The panels below are used without a null test, so a switched-off menu must stop here even if a
  // widget still calls it.
  if (!Enabled()) return;
  Panel_MainMenu->SetActive(false);
  StartCoroutine(StartToLoadTheGame());
}

// Needs the load that the coroutine begins, which is why ButtonStart appears only at the
// coroutine's end.
void MainMenuCanvas::Click_Start() { asyncLoad.SetAllowActivation(true); }

void MainMenuCanvas::Click_Settings() {
  if (!Enabled()) return;
  Panel_Settings->SetActive(true);
  Panel_MainMenu->SetActive(false);
}

void MainMenuCanvas::Click_Close_Settings() {
  if (!Enabled()) return;
  Panel_Settings->SetActive(false);
  Panel_MainMenu->SetActive(true);
}

void MainMenuCanvas::Click_Exit() { Platform::Application::Quit(); }

Platform::Coroutine MainMenuCanvas::StartToLoadTheGame() {
  Panel_Loading->SetActive(true);
  co_await Platform::Wait(1);
  asyncLoad = Platform::Levels::LoadAsync(SceneName_GamePlay);
  asyncLoad.SetAllowActivation(false);
  // Adding 0.01f a hundred times lands just under 1 in float, so the bar gets one more pass, where
  // rounding gives 100 and truncation would give 99.
  while (!(progress > 1.0f)) {
    image_Progress->SetFillAmount(progress);
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    text_Progress->text = "%" + std::to_string(int(std::nearbyint(progress * 100.0f)));
    progress += 0.01f;
    co_await Platform::Wait(0.01f);
  }
  ButtonStart->SetActive(true);
  if (Platform::Transform* group = text_Progress->transform().Parent()) group->gameObject().SetActive(false);
}

}  // namespace Gravemoor
