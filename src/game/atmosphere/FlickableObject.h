// A light (or, without a light, a particle effect) that flickers on demand: FlickerNow
// makes it go off and on at random for about a second; the horror detector calls it on
// objects near the player. Its own light's range is cut to two thirds when the level starts.
//
// Level authors set: FlickIt (true flickers for as long as the level runs). The light and
// the particle effect are the object's own, taken when the level starts.
// Hooks may call FlickerNow.
#pragma once

#include "platform/Rendering.h"
#include "platform/Scene.h"

namespace Gravemoor {

class FlickableObject : public Platform::Behaviour {
 public:
  bool isFlickering = false;
  float timeDelay = 0;
  Platform::Handle<Platform::Light> light;
  Platform::Handle<Platform::ParticleSystem> particle;
  bool FlickIt = false;

  void Start() override;
  void Update() override;

  void FlickerNow();
  // About one second of flickering: cycles follow each other while it runs.
  Platform::Coroutine Basla();
  // One off-and-on cycle of random lengths.
  Platform::Coroutine FlickeringLight();

  static void Reflect(Platform::TypeBuilder<FlickableObject>& t) {
    using F = FlickableObject;
    t.Field("isFlickering", &F::isFlickering).State()
        .Field("timeDelay", &F::timeDelay).State()
        .Field("light", &F::light).State()
        .Field("particle", &F::particle).State()
        .Field("FlickIt", &F::FlickIt)
        .Method("FlickerNow", &F::FlickerNow);
  }

 private:
  void SwitchOn(bool on);
};

}  // namespace Gravemoor
