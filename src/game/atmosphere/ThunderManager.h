// A thunderstorm: at random intervals a random thunder clip plays and the lightning light
// on this object flashes a few times, at random short intervals, ending switched off. The
// first thunder comes within the authored period bounds after the game clock's start;
// later ones every 10 to 30 seconds. DecreaseVolume (indoors, say) makes it quieter and
// rarer; IncreaseVolume restores it; either applies from the period after the next thunder.
// With a rollSound, the thunder rolls away in the distance rollDelay seconds after each crack.
//
// Level authors set: thunderSounds, audioSource (the thunder's source), the light's
// toggle waits anonymousWaitTime..maxWaitTime, the first period's bounds ThunderPeriodMin
// and ThunderPeriodMax, rollSound and rollDelay, and a Light on the same object.
// Hooks may call: DecreaseVolume, IncreaseVolume.
#pragma once

#include <vector>

#include "platform/Rendering.h"
#include "platform/Scene.h"
#include "platform/Sound.h"

namespace Gravemoor {

class ThunderManager : public Platform::Behaviour {
 public:
  Platform::Handle<Platform::Light> testLight;
  float anonymousWaitTime = 0;
  float maxWaitTime = 0;
  float LastThunderTime = 0;
  float ThunderPeriod = 0;
  float ThunderPeriodMin = 5;
  float ThunderPeriodMax = 10;
  std::vector<Platform::AssetRef<Platform::AudioClip>> thunderSounds;
  Platform::Handle<Platform::AudioSource> audioSource;
  Platform::AssetRef<Platform::AudioClip> rollSound;
  float rollDelay = 1.5f;
  int count = 0;

  void Start() override;
  void Update() override;

  Platform::Coroutine Flashing();
  Platform::Coroutine RollAway();
  void DecreaseVolume();
  void IncreaseVolume();

  static void Reflect(Platform::TypeBuilder<ThunderManager>& t) {
    using T = ThunderManager;
    t.Field("testLight", &T::testLight).State()
        .Field("anonymousWaitTime", &T::anonymousWaitTime).Range(0, 60)
        .Field("maxWaitTime", &T::maxWaitTime).Range(0, 60)
        .Field("LastThunderTime", &T::LastThunderTime)
        .Field("ThunderPeriod", &T::ThunderPeriod)
        .Field("ThunderPeriodMin", &T::ThunderPeriodMin).Range(0, 3600)
        .Field("ThunderPeriodMax", &T::ThunderPeriodMax).Range(0, 3600)
        .Field("thunderSounds", &T::thunderSounds)
        .Field("audioSource", &T::audioSource).Required()
        .Field("rollSound", &T::rollSound)
        .Field("rollDelay", &T::rollDelay).Range(0, 30)
        .Field("count", &T::count).State()
        .Method("DecreaseVolume", &T::DecreaseVolume)
        .Method("IncreaseVolume", &T::IncreaseVolume);
  }
};

}  // namespace Gravemoor
