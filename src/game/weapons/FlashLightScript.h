// The player's flashlight: picked up once, switched on and off with F (desktop) or the
// on-screen button (touch, on only), and, when the game manager allows it, turned into an
// ultraviolet burst that burns the demon in its beam. The burst itself is started and ended
// by GameCanvas (FlashLight_BlueEffect_Down/_Up); this component drains and refills its
// charge, hums, casts the beam and fills the HUD gauge in its late tick.
//
// It sits on the object that carries the flashlight's Light (found at start). Level authors
// set: BlueBattery, DamageRate, BatterySpendNumber, audioSource (the hum, its own clip),
// aimPoint (origin and facing of the beam, usually under the camera), layerMask (the only
// layers the beam sees); isGrabbed may start true. The component may be authored disabled:
// the flashlight pickup enables it. Hooks may call FlashLight_Decision, PlayAudioBlueLight
// and StopAudioBlueLight.
#pragma once

#include "core/GameContext.h"
#include "platform/Physics.h"
#include "platform/Rendering.h"
#include "platform/Scene.h"
#include "platform/Sound.h"

namespace Gravemoor {

class FlashLightScript : public Platform::Behaviour {
 public:

  bool isGrabbed = false;
  Platform::Handle<Platform::Light> Light;
  float BlueBattery = 100;
  float DamageRate = 0.25f;
  float BatterySpendNumber = 1;
  Platform::RaycastHit hit;
  Platform::Handle<Platform::AudioSource> audioSource;
  Platform::Handle<Platform::Transform> aimPoint;
  Platform::LayerMask layerMask;
  bool isOn = false;

  void Awake() override { Game().flashlight = this; }
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // The pickup: the hint or the touch button, the hands, and the flashlight model unless a
  // weapon is in hand. It does not switch the light on.
  void Grabbed();
  // The light on or off; the burst indicator follows it while the burst is allowed.
  void FlashLight_Decision(bool decision);
  void PlayAudioBlueLight();
  void StopAudioBlueLight();

  static void Reflect(Platform::TypeBuilder<FlashLightScript>& t) {
    using F = FlashLightScript;
    t.Field("isGrabbed", &F::isGrabbed)
        .Field("Light", &F::Light).State()
        .Field("BlueBattery", &F::BlueBattery).Range(0, 100)
        .Field("DamageRate", &F::DamageRate).Range(0, 1000000)
        .Field("BatterySpendNumber", &F::BatterySpendNumber).Range(0, 1000)
        .Field("hit", &F::hit).State()
        .Field("audioSource", &F::audioSource).Required()
        .Field("aimPoint", &F::aimPoint).Required()
        .Field("layerMask", &F::layerMask)
        .Field("isOn", &F::isOn).State()
        .Method("FlashLight_Decision", &F::FlashLight_Decision)
        .Method("PlayAudioBlueLight", &F::PlayAudioBlueLight)
        .Method("StopAudioBlueLight", &F::StopAudioBlueLight);
  }

 private:
  // The demon under the first of the five beam rays that meets anything, if any.
  void CastBeam();
};

}  // namespace Gravemoor
