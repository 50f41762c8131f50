// The music: a drone bed under the exploring, and a chase layer that fades in while a demon
// hunts the player and out again a while after the last one has lost them; a heartbeat
// quickens and swells as the nearest hunter closes in. It listens to the demons' hunting
// events, so it knows nothing of how they decide.
//
// Level authors set: drone (a looping flat source, left to play on its own; it softens by
// half under the chase), chase (the looping chase layer, not playing on awake; required),
// heartbeat (a looping source, optional), ChaseFadeIn and ChaseFadeOut (seconds for the
// layer to come in fully or go), ChaseLinger (seconds it holds after the hunt ends) and
// HeartbeatRange (metres within which a hunter's heart is heard). The sources' authored
// volumes are their full levels.
#pragma once

#include <vector>

#include "demons/DemonScript.h"
#include "platform/Scene.h"
#include "platform/Sound.h"

namespace Gravemoor {

class MusicDirector : public Platform::Behaviour {
 public:
  Platform::Handle<Platform::AudioSource> drone;
  Platform::Handle<Platform::AudioSource> chase;
  Platform::Handle<Platform::AudioSource> heartbeat;
  float ChaseFadeIn = 1.5f;
  float ChaseFadeOut = 2.5f;
  float ChaseLinger = 2;
  float HeartbeatRange = 12;
  float chaseLevel = 0;  // 0 silent to 1 full
  float huntEndedAt = -1e6f;  // game clock when the last hunter gave up
  std::vector<Platform::Handle<DemonScript>> hunters;

  void Awake() override;
  void Start() override;
  void Update() override;

  static void Reflect(Platform::TypeBuilder<MusicDirector>& t) {
    using M = MusicDirector;
    t.Field("drone", &M::drone)
        .Field("chase", &M::chase).Required()
        .Field("heartbeat", &M::heartbeat)
        .Field("ChaseFadeIn", &M::ChaseFadeIn).Range(0.01, 30)
        .Field("ChaseFadeOut", &M::ChaseFadeOut).Range(0.01, 30)
        .Field("ChaseLinger", &M::ChaseLinger).Range(0, 60)
        .Field("HeartbeatRange", &M::HeartbeatRange).Range(0.1, 100)
        .Field("chaseLevel", &M::chaseLevel).State()
        .Field("huntEndedAt", &M::huntEndedAt).State()
        .Field("hunters", &M::hunters).State();
  }

 private:
  void OnHunting(const DemonHunting& event);
  void FollowChase();
  void FollowHeartbeat();
  float NearestHunter() const;

  float droneVolume_ = 1, chaseVolume_ = 1, heartbeatVolume_ = 1;
};

}  // namespace Gravemoor
