#include "furniture/HideScript.h"

#include "core/Activation.h"
#include "core/AudioManager.h"
#include "core/GameContext.h"
#include "core/GameEvents.h"
#include "core/GravemoorGameManager.h"
#include "player/CameraLook.h"
#include "player/HeroPlayerScript.h"

using namespace Platform;

namespace Gravemoor {

void HideScript::Start() {
  if (camera) facing_ = camera->transform().LocalRotation();
}

void HideScript::Update() {
  const HeroPlayerScript* hero = Game().player;
  if (hero && hero->isHiding && hero->hidingPlace.Get() == this) Look();
}

void HideScript::Look() {
  if (!camera || !Game().look) return;
  const Vector2 turn = Game().look->TurnThisFrame();
  lookYaw = Mathf::Clamp(lookYaw + turn.x, -lookYawLimit, lookYawLimit);
  lookPitch = Mathf::Clamp(lookPitch + turn.y, -lookPitchLimit, lookPitchLimit);
  camera->transform().SetLocalRotation(facing_ * Quaternion::Euler(-lookPitch, lookYaw, 0));
}

void HideScript::Hide() {
  if (Time::Clock() <= lastHidingTime + 0.25f) return;
  lastHidingTime = Time::Clock();
  HeroPlayerScript* hero = Game().player;
  if (!hero) return;
  bool wasHiding = hero->isHiding;
  Cue(&AudioManager::Play_Audio_Hide);
  wasHiding ? Leave() : Enter();
  Publish(ModeChanged{Mode::Hiding, !wasHiding});
}

void HideScript::Enter() {
  HeroPlayerScript& hero = *Game().player;
  hero.isHiding = true;
  hero.hidingPlace = this;  // known before the player's object goes off, to what listens for the way out
  lookYaw = lookPitch = 0;
  if (camera) camera->transform().SetLocalRotation(facing_);
  SetActive(hero.MainCamera, false);
  hero.gameObject().SetActive(false);
  if (camera) {
    // The place's view is the main one while it is in use: a demon within reach still
    // catches the hidden player in the face of it, and taps aim through it.
    camera->gameObject().SetTag("MainCamera");
    camera->gameObject().SetActive(true);
  }
}

void HideScript::Leave() {
  HeroPlayerScript& hero = *Game().player;
  hero.isHiding = false;
  if (camera) camera->gameObject().SetActive(false);
  SetActive(hero.MainCamera, true);
  hero.gameObject().SetActive(true);
}

}  // namespace Gravemoor
