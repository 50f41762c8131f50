/*
 * While FlickIt is set, Update starts one off-and-on cycle after another, with isFlickering
 * keeping them from overlapping; FlickerNow sets FlickIt for a second.
 */
#include "atmosphere/FlickableObject.h"

using namespace Platform;

namespace Gravemoor {

void FlickableObject::Start() {
  light = GetComponent<Light>();
  if (light) light->range /= 1.5f;
  particle = GetComponent<ParticleSystem>();
}

void FlickableObject::Update() {
  if (FlickIt && !isFlickering) StartCoroutine(FlickeringLight());
}

void FlickableObject::FlickerNow() { StartCoroutine(Basla()); }

Coroutine FlickableObject::Basla() {
  FlickIt = true;
  co_await Wait(1);
  FlickIt = false;
}

// A cycle under way finishes even if FlickIt is cleared meanwhile, so it ends switched on.
Coroutine FlickableObject::FlickeringLight() {
  isFlickering = true;
  SwitchOn(false);
  timeDelay = Random::Range(0.01f, 0.2f);
  co_await Wait(timeDelay);
  SwitchOn(true);
  timeDelay = Random::Range(0.01f, 0.2f);
  co_await Wait(timeDelay);
  isFlickering = false;
}

// The particle effect is used only when there is no light.
void FlickableObject::SwitchOn(bool on) {
  if (light) {
    light->SetEnabled(on);
  } else if (particle) {
    if (on) particle->Play();
    else particle->Stop();
  }
}

}  // namespace Gravemoor
