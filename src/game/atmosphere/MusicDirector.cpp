/*
 * Keeps a list of the demons now hunting, fed by DemonHunting events, and turns it into sound each
 * frame. The list drives chaseLevel, which sets the chase and drone volumes, while the distance to
 * the nearest hunter sets the heartbeat's volume and pitch.
 */
#include "atmosphere/MusicDirector.h"

#include <algorithm>
#include <limits>

#include "core/GameContext.h"
#include "platform/Events.h"
#include "player/HeroPlayerScript.h"

using namespace Platform;

namespace Gravemoor {

namespace {
// The heartbeat's clip beats 60 a minute at pitch 1; a hunter at arm's length doubles it.
constexpr float kFastestHeartbeat = 2;
}  // namespace

void MusicDirector::Awake() { Listen<DemonHunting>(*this, &MusicDirector::OnHunting); }

void MusicDirector::Start() {
  // The authored volumes must be read before the Follow calls below, which overwrite them.
  if (drone) droneVolume_ = drone->volume;
  if (chase) chaseVolume_ = chase->volume;
  if (heartbeat) heartbeatVolume_ = heartbeat->volume;
  FollowChase();
  FollowHeartbeat();
}

void MusicDirector::OnHunting(const DemonHunting& event) {
  // Removing the demon first keeps a repeated hunting event from listing it twice.
  std::erase_if(hunters, [&](const Handle<DemonScript>& d) { return !d || d == event.demon; });
  if (event.hunting && event.demon) hunters.push_back(event.demon);
  if (hunters.empty()) huntEndedAt = Time::Clock();
}

void MusicDirector::Update() {
  std::erase_if(hunters, [](const Handle<DemonScript>& d) { return !d; });
  bool hunted = !hunters.empty() || Time::Clock() < huntEndedAt + ChaseLinger;
  // The fade is linear: with ChaseFadeIn 1.5, a frame of 0.03 s adds 0.02.
  float step = Time::DeltaTime() / (hunted ? ChaseFadeIn : ChaseFadeOut);
  chaseLevel = Mathf::Clamp01(chaseLevel + (hunted ? step : -step));
  FollowChase();
  FollowHeartbeat();
}

void MusicDirector::FollowChase() {
  if (!chase) return;
  chase->volume = chaseVolume_ * chaseLevel;
  // Silent, the layer stops, so nothing of it is mixed at all; it starts again from its top.
  if (chaseLevel > 0 && !chase->IsPlaying()) chase->Play();
  // Stops only once the fade has reached 0, so the layer is not cut off while audible.
  if (chaseLevel <= 0 && chase->IsPlaying()) chase->Stop();
  if (drone) drone->volume = droneVolume_ * (1 - 0.5f * chaseLevel);
}

// Infinity stands for no hunter or no player. Handles are dereferenced unchecked, which is why
// Update drops the dead ones first.
float MusicDirector::NearestHunter() const {
  float nearest = std::numeric_limits<float>::infinity();
  if (const HeroPlayerScript* hero = Game().player)
    for (const Handle<DemonScript>& demon : hunters)
      nearest = std::min(nearest, Vector3::Distance(demon->transform().Position(), hero->transform().Position()));
  return nearest;
}

void MusicDirector::FollowHeartbeat() {
  if (!heartbeat) return;
  // At 3 m with a range of 12, closeness is 0.75 and the pitch 1.75; an infinite distance clamps
  // to 0.
  float closeness = Mathf::Clamp01(1 - NearestHunter() / HeartbeatRange);
  heartbeat->volume = heartbeatVolume_ * closeness;
  heartbeat->pitch = Mathf::LerpUnclamped(1, kFastestHeartbeat, closeness);
  if (closeness > 0 && !heartbeat->IsPlaying()) heartbeat->Play();
  if (closeness <= 0 && heartbeat->IsPlaying()) heartbeat->Stop();
}

}  // namespace Gravemoor
