#include "weapons/FlashLightScript.h"

#include <algorithm>

#include "core/Actions.h"
#include "core/AudioManager.h"
#include "core/GameContext.h"
#include "core/GameEvents.h"
#include "core/GravemoorGameManager.h"
#include "core/Requirements.h"
#include "demons/DemonScript.h"
#include "interaction/InventoryManager.h"
#include "platform/Input.h"
#include "platform/UI.h"
#include "player/HeroPlayerScript.h"

using namespace Platform;

namespace Gravemoor {

namespace {
constexpr float BeamLength = 5;
// The beam's rays, tried nearest the crosshair first, so the demon the player aims at burns
// before one at the edge of the fan.
constexpr float BeamTilts[] = {0, 10, -10, 20, -20};

bool BurstAllowed() { return Game().manager->blueUVLightAttack; }
}  // namespace

void FlashLightScript::Start() {
  Light = GetComponent<Platform::Light>();
  Require(*this);
}

void FlashLightScript::Grabbed() {
  HeroPlayerScript& hero = *Game().player;
  Publish(FlashlightTaken{});
  if (hero.FPSHands) hero.FPSHands->SetActive(true);
  bool weaponInHand = (hero.Hand_Pistol && hero.Hand_Pistol->ActiveInHierarchy()) ||
                      (hero.Hand_Baseball && hero.Hand_Baseball->ActiveInHierarchy());
  if (!weaponInHand && hero.Hand_FlashLight) hero.Hand_FlashLight->SetActive(true);
  isGrabbed = true;
}

void FlashLightScript::FlashLight_Decision(bool decision) {
  if (Light) Light->SetEnabled(decision);
  TellHud();
}

Light* FlashLightScript::BurstLight() const {
  if (!Light || !Light->Enabled()) return nullptr;
  return BurstAllowed() ? Light.Get() : nullptr;
}

void FlashLightScript::StartBurst() {
  Platform::Light* light = BurstLight();
  if (!light || bursting_ || BlueBattery <= 0) return;
  bursting_ = true;
  light->color = Color{0, 0, 1, 1};
  Cue(&AudioManager::Play_Flashlight_Close);
  TellHud();
}

void FlashLightScript::StopBurst() {
  Platform::Light* light = BurstLight();
  if (!light || !bursting_) return;
  if (audioSource) audioSource->Stop();
  bursting_ = false;
  light->color = Color::White();
  light->intensity = 3;
  TellHud();
}

void FlashLightScript::TellHud() {
  BurstChanged now{BurstAllowed() && Light && Light->Enabled(), bursting_, BlueBattery / 100};
  if (now.ready == shown_.ready && now.running == shown_.running && now.charge == shown_.charge) return;
  shown_ = now;
  Publish(now);
}

void FlashLightScript::Update() {
  const InventoryManager* inventory = Game().inventory;
  if (!isGrabbed || (inventory && inventory->isInventoryOpened) || GravemoorGameManager::TouchControls()) return;
  if (Input::GetButtonUp(Action::Flashlight)) {
    isOn = !isOn;
    FlashLight_Decision(isOn);
    Cue(&AudioManager::Play_Flashlight_Open);
  }
  if (!BurstAllowed()) return;
  if (Input::GetButtonDown(Action::Burst)) {
    StartBurst();
    return;
  }
  if (Input::GetButtonUp(Action::Burst)) StopBurst();
}

void FlashLightScript::LateUpdate() {
  if (!isGrabbed) return;
  if (bursting_ && BlueBattery > 0) {
    // The charge runs out at empty, not below it: the burst stops there.
    BlueBattery = std::max(0.0f, BlueBattery - Time::DeltaTime() * BatterySpendNumber * 2);
    if (audioSource && !audioSource->IsPlaying()) audioSource->Play();
    CastBeam();
  } else if (BlueBattery < 100) {
    BlueBattery += Time::DeltaTime() * BatterySpendNumber;
    if (BlueBattery > 100) BlueBattery = 100;
  }
  if (BlueBattery <= 0) {
    StopBurst();
    if (audioSource) audioSource->Stop();
  }
  TellHud();
}

void FlashLightScript::CastBeam() {
  if (!aimPoint) return;
  const Vector3 origin = aimPoint->Position(), forward = aimPoint->Forward(), right = aimPoint->Right();
  for (float tilt : BeamTilts) {
    // Up turns about the aim's left axis, down about its right: the fan stays in the aim's frame.
    Vector3 direction = Quaternion::AngleAxis(tilt, right * -1.0f) * forward;
    // A ray that meets a ceiling or a wall first leaves the demon to the others; pickup
    // spheres and save points are no more solid to the light than to a bullet.
    if (!Physics::Raycast(origin, direction, hit, BeamLength, layerMask, QueryTriggerInteraction::Ignore)) continue;
    DemonScript* demon = hit.gameObject ? hit.gameObject->GetComponent<DemonScript>() : nullptr;
    if (!demon) continue;
    demon->GetDamageByFlashlight(DamageRate);
    return;
  }
}

void FlashLightScript::PlayAudioBlueLight() {
  if (audioSource) audioSource->Play();
}

void FlashLightScript::StopAudioBlueLight() {
  if (audioSource) audioSource->Stop();
}

}  // namespace Gravemoor
