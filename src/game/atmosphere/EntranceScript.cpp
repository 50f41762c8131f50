#include "atmosphere/EntranceScript.h"

#include "core/AudioManager.h"
#include "core/GameContext.h"
#include "core/GameEvents.h"
#include "core/Requirements.h"
#include "platform/Animation.h"
#include "platform/Input.h"
#include "player/CameraLook.h"

namespace Gravemoor {

namespace Rng = Platform::Random;

namespace {
constexpr float kMaxSpin = 7;  // radians per second
constexpr float kScareRumble = 0.5f, kScareRumbleSeconds = 0.3f;
}  // namespace

void EntranceScript::Start() { Require(*this); }

void EntranceScript::OnTriggerEnter(Platform::Collider& other) {
  if (!Enabled() || !other.CompareTag("Player")) return;
  if (Rng::Range(0, Possibility) != 0) return;
  if (auto* trigger = GetComponent<Platform::BoxCollider>()) trigger->SetEnabled(false);
  if (destroyAfterAction) Platform::Destroy(gameObject(), 10);
  switch (type) {
    case EffectType::Explosion: StartCoroutine(ExplodeObject()); break;
    case EffectType::ObjectFall: StartCoroutine(FallObject()); break;
    case EffectType::Animation: StartCoroutine(AnimateObject()); break;
  }
  Game().look->fCamShakeImpulse = 1;
  Platform::Input::Rumble(kScareRumble, kScareRumbleSeconds);
}

Platform::Coroutine EntranceScript::Sound() {
  if (Game().sound->audioSource && Audio_SoundEffect)
    Game().sound->audioSource->PlayOneShot(Audio_SoundEffect);
  co_await Platform::Wait(0);
  if (hasPlayerShock && Game().sound) Cue(&AudioManager::Play_PlayerShock);
}

Platform::Coroutine EntranceScript::AnimateObject() {
  for (auto& prop : objectsToAct)
    if (auto* player = prop ? prop->GetComponent<Platform::Animation>() : nullptr) player->Play(AnimationNameForMove);
  co_await Sound();
}

Platform::Coroutine EntranceScript::FallObject() {
  for (auto& prop : objectsToAct) {
    if (!prop) continue;
    if (auto* collider = prop->GetComponent<Platform::Collider>()) collider->isTrigger = false;
    if (auto* body = prop->GetComponent<Platform::Rigidbody>()) {
      body->isKinematic = false;
      Platform::Vector3 spin{float(Rng::Range(-90, 90)), float(Rng::Range(-90, 90)), float(Rng::Range(-90, 90))};
      body->AddTorque(spin * 10, Platform::ForceMode::Impulse);
      // An impulse of up to 900 sets a small prop spinning at thousands of radians a
      // second, which the physics answers by flinging it through the ceiling: keep the
      // random direction, at a tumble of about a turn a second.
      Platform::Vector3 w = body->AngularVelocity();
      if (w.Magnitude() > kMaxSpin) body->SetAngularVelocity(w.Normalized() * kMaxSpin);
    }
  }
  co_await Sound();
}

Platform::Coroutine EntranceScript::ExplodeObject() {
  for (auto& prop : objectsToAct) {
    auto* body = prop ? prop->GetComponent<Platform::Rigidbody>() : nullptr;
    if (!body || !objectsToAct.front()) continue;
    body->isKinematic = false;
    body->useGravity = true;
    // Every prop is blown from around the first one, so props far from it barely move.
    Platform::Vector3 first = objectsToAct.front()->transform().Position();
    Platform::Vector3 from{Rng::Range(first.x - 1, first.x + 1), Rng::Range(first.y - 1, first.y),
                          Rng::Range(first.z - 1, first.z + 1)};
    body->AddExplosionForce(ExplosionPower, from, Range);
  }
  co_await Sound();
}

}  // namespace Gravemoor
