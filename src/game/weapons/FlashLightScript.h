// The player's flashlight: picked up once, switched on and off with F (desktop) or the
// on-screen button (touch, on only), and, when the game manager allows it, turned into an
// ultraviolet burst that burns the demon in its beam: started and ended by the right mouse
// button or the HUD's button (GameCanvas.FlashLight_BlueEffect_Down/_Up), it drains and
// refills its charge, hums and casts the beam in the late tick.
//
// It sits on the object that carries the flashlight's Light (found at start). Level authors
// set: BlueBattery, DamageRate, BatterySpendNumber, audioSource (the hum, its own clip),
// aimPoint (origin and facing of the beam, usually under the camera), layerMask (the only
// layers the beam sees); isGrabbed may start true. The component may be authored disabled:
// the flashlight pickup enables it. Hooks may call FlashLight_Decision, PlayAudioBlueLight
// and StopAudioBlueLight.
#pragma once

#include "core/GameContext.h"
#include "core/GameEvents.h"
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
  // The burst starts only with the light on, none running, charge left and the burst
  // allowed; the light turns pure blue. It ends (only while one runs) white at intensity 3.
  void StartBurst();
  void StopBurst();
  bool Bursting() const { return bursting_; }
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
  // Burns the demon met by the beam ray nearest the crosshair that meets one, if any.
  void CastBeam();
  // The light while it is on, when the burst is allowed at all.
  Platform::Light* BurstLight() const;
  void TellHud();

  bool bursting_ = false;
  BurstChanged shown_{false, false, -1};  // what the HUD was last told
};

}  // namespace Gravemoor
