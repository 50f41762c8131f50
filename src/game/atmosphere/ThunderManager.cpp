#include "atmosphere/ThunderManager.h"

#include "core/Requirements.h"

namespace Gravemoor {

using Platform::Random::Range;

void ThunderManager::Start() {
  testLight = GetComponent<Platform::Light>();
  ThunderPeriod = Range(ThunderPeriodMin, ThunderPeriodMax);
  ThunderPeriodMin = 10;
  ThunderPeriodMax = 30;
  Require(*this);
}

void ThunderManager::Update() {
  if (!(Platform::Time::Clock() > LastThunderTime + ThunderPeriod) || !audioSource || thunderSounds.empty()) return;
  LastThunderTime = Platform::Time::Clock();
  count = Range(3, 8);
  StartCoroutine(Flashing());
  audioSource->clip = thunderSounds[size_t(Range(0, int(thunderSounds.size())))];
  audioSource->Play();
  if (rollSound) StartCoroutine(RollAway());
  ThunderPeriod = Range(ThunderPeriodMin, ThunderPeriodMax);
}

Platform::Coroutine ThunderManager::RollAway() {
  co_await Platform::Wait(rollDelay);
  if (audioSource) audioSource->PlayOneShot(rollSound, 0.8f);
}

Platform::Coroutine ThunderManager::Flashing() {
  while (true) {
    co_await Platform::Wait(Range(anonymousWaitTime, maxWaitTime));
    if (testLight) testLight->SetEnabled(!testLight->Enabled());
    // A thunder that comes while an older one still flashes resets the shared count: the
    // older sequence may find it below zero, and must stop then too, light off.
    if (--count <= 0) {
      if (testLight) testLight->SetEnabled(false);
      co_return;
    }
  }
}

void ThunderManager::DecreaseVolume() {
  if (audioSource) audioSource->volume = 0.15f;
  ThunderPeriodMin = 30;
  ThunderPeriodMax = 60;
}

void ThunderManager::IncreaseVolume() {
  if (audioSource) audioSource->volume = 1;
  ThunderPeriodMin = 10;
  ThunderPeriodMax = 30;
}

}  // namespace Gravemoor
