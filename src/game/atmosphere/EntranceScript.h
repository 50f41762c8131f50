// A one-shot scare: when the player walks into this object's box trigger, its props are
// set in motion (an animation clip, a fall with a random spin, or an explosion from a
// point near the first prop), the event's sound plays on the sound board, the camera
// jolts and, a frame later, the scare stinger may sound. It fires once, with a chance of
// 1 in Possibility per entry; an entry the chance turns down leaves it armed.
//
// Level authors set: type, Possibility (0 or 1: always), destroyAfterAction (remove the
// object 10 s after it fires), hasPlayerShock (the stinger), Audio_SoundEffect,
// objectsToAct (the props: each with an Animation for Animation, a Rigidbody and a
// collider for the others), AnimationNameForMove, and for explosions Range and
// ExplosionPower. A BoxCollider trigger on the same object. The level needs an
// AudioManager and a CameraLook.
#pragma once

#include <string>
#include <vector>

#include "atmosphere/EffectType.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Sound.h"

namespace Gravemoor {

class EntranceScript : public Platform::Behaviour {
 public:
  EffectType type = EffectType::Animation;
  int Possibility = 1;
  bool destroyAfterAction = true;
  bool hasPlayerShock = false;
  Platform::AssetRef<Platform::AudioClip> Audio_SoundEffect;
  std::vector<Platform::Handle<Platform::GameObject>> objectsToAct;
  std::string AnimationNameForMove = "MoveObject";
  float Range = 3;
  float ExplosionPower = 500;

  void Start() override;
  void OnTriggerEnter(Platform::Collider& other) override;

  Platform::Coroutine AnimateObject();
  Platform::Coroutine FallObject();
  Platform::Coroutine ExplodeObject();

  static void Reflect(Platform::TypeBuilder<EntranceScript>& t) {
    using E = EntranceScript;
    t.Field("type", &E::type)
        .Field("Possibility", &E::Possibility).Range(0, 1000000)
        .Field("destroyAfterAction", &E::destroyAfterAction)
        .Field("hasPlayerShock", &E::hasPlayerShock)
        .Field("Audio_SoundEffect", &E::Audio_SoundEffect)
        .Field("objectsToAct", &E::objectsToAct)
        .Field("AnimationNameForMove", &E::AnimationNameForMove)
        .Field("Range", &E::Range).Range(0, 1000)
        .Field("ExplosionPower", &E::ExplosionPower).Range(0, 100000);
  }

 private:
  // The event's sound now, the stinger on the next frame.
  Platform::Coroutine Sound();
};

}  // namespace Gravemoor
