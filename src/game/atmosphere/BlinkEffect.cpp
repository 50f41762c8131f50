/*
 * Drives the emission colour of one material from the game clock. Awake finds the material, Start
 * may switch the component off, and Update writes the colour each frame.
 */
#include "atmosphere/BlinkEffect.h"

#include <cmath>

#include "core/GameContext.h"
#include "core/GravemoorGameManager.h"
#include "core/Requirements.h"

using namespace Platform;

namespace Gravemoor {

void BlinkEffect::Awake() {
  ren = GetComponentInChildren<Renderer>();
  if (!Require(*this)) return;
  const auto materials = ren->GetMaterials();
  a = materials.front();
  a->EnableKeyword("_EMISSION");
  a->EnableKeyword("_EMISSION_RIM");  // an edge that catches the eye, not a flat coat of colour
}

void BlinkEffect::Start() {
  const GravemoorGameManager* manager = Game().manager;
  if (manager && !manager->blinkOnInteractableObjects) SetEnabled(false);
}

void BlinkEffect::Update() {
  // The material stays null when Awake's requirement check fails.
  if (!a) return;
  const float x = Time::Clock() * speed;
  // Remainder of x over 2, folded into a triangle: x = 2.5 gives r = 0.5 and phase 0.5.
  const float r = Mathf::Clamp(x - 2 * std::floor(x / 2), 0.0f, 2.0f);
  const float phase = Mathf::Clamp01(1 - std::fabs(r - 1));
  const Color& s = startColor;
  const Color& e = endColor;
  a->SetColor("_EmissionColor", {s.r + (e.r - s.r) * phase, s.g + (e.g - s.g) * phase, s.b + (e.b - s.b) * phase,
                                 s.a + (e.a - s.a) * phase});
}

void BlinkEffect::Disable() {
  // Zero speed makes phase 0, and the wait leaves Update time to write startColor.
  speed = 0;
  StartCoroutine(DisableNow());
}

Coroutine BlinkEffect::DisableNow() {
  co_await Wait(0.5f);
  SetEnabled(false);
}

}  // namespace Gravemoor
