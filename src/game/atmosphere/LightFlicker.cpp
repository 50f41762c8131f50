/*
 * Start records the lamp's normal intensity and launches Flicker, a loop of pauses and bursts that
 * runs until isFlicking is cleared. Show applies each dark or lit step to the lamp and its body
 * together.
 */
#include "atmosphere/LightFlicker.h"

#include "core/Requirements.h"

using namespace Platform;

namespace Gravemoor {

void LightFlicker::Start() {
  if (!Require(*this)) return;
  // Taken before the first burst, because Show overwrites the intensity.
  startIntesity = light->intensity;
  delayBetweenFlickers = Random::Range(0.0f, 0.1f);
  DrawNextBurst();
  isFlicking = true;
  StartCoroutine(Flicker());
}

void LightFlicker::DrawNextBurst() {
  waitTime = float(Random::Range(2, 5));
  flickerCount = float(Random::Range(3, 8));
}

Coroutine LightFlicker::Flicker() {
  for (;;) {
    co_await Wait(waitTime);
    // Drawn after the pause: the new flickerCount serves this burst, the new waitTime the next
    // pause.
    DrawNextBurst();
    if (light) light->SetEnabled(true);
    for (int i = 0; float(i) < flickerCount; ++i) {
      // A base of 0.1 gives 0.05 to 0.15 s, used for both the lit and the dark wait.
      const float t = Random::Range(0.5f * delayBetweenFlickers, 1.5f * delayBetweenFlickers);
      co_await Wait(t);
      Show(0, Color::Black());
      co_await Wait(t);
      Show(startIntesity, Color::White());
    }
    if (!isFlicking) {
      if (light) light->intensity = startIntesity;
      co_return;
    }
  }
}

void LightFlicker::Show(float intensity, Color emission) {
  if (light) light->intensity = intensity;
  if (!meshRenderer) return;
  // The renderer's own copies, handed back as a list, as the renderer expects.
  auto materials = meshRenderer->GetMaterials();
  if (materials.empty()) return;
  materials[0]->SetColor("_EmissionColor", emission);
  meshRenderer->SetMaterials(std::move(materials));
}

}  // namespace Gravemoor
