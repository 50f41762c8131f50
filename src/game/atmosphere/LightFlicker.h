// A lamp that drops out in bursts: after a pause of 2 to 4 seconds its light and the glow of
// its body go out and back 3 to 7 times in quick succession, then it pauses again, for as
// long as the level runs. Each lamp draws its own base flicker length once, so lamps differ.
//
// Level authors set: light (the lamp's light) and meshRenderer (its glowing body, whose
// first material's emission goes black while the light is out and white when it is back;
// it may be left out). Everything else is drawn at level start.
// Code may call Flicker (a burst sequence) and clear isFlicking to stop after the burst.
#pragma once

#include "platform/Rendering.h"
#include "platform/Scene.h"

namespace Gravemoor {

class LightFlicker : public Platform::Behaviour {
 public:
  bool isFlicking = false;
  Platform::Handle<Platform::Light> light;
  Platform::Handle<Platform::Renderer> meshRenderer;
  float startIntesity = 0;
  float waitTime = 0;
  float flickerCount = 0;
  float delayBetweenFlickers = 0;

  void Start() override;
  // A pause, then one burst; while isFlicking holds, the next burst follows.
  Platform::Coroutine Flicker();

  static void Reflect(Platform::TypeBuilder<LightFlicker>& t) {
    using L = LightFlicker;
    t.Field("isFlicking", &L::isFlicking).State()
        .Field("light", &L::light).Required()
        .Field("meshRenderer", &L::meshRenderer)
        .Field("startIntesity", &L::startIntesity).State()
        .Field("waitTime", &L::waitTime).State()
        .Field("flickerCount", &L::flickerCount).State()
        .Field("delayBetweenFlickers", &L::delayBetweenFlickers).State();
  }

 private:
  void Show(float intensity, Platform::Color emission);
  void DrawNextBurst();
};

}  // namespace Gravemoor
