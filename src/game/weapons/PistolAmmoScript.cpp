/*
 * Moves a box's rounds into the pistol's reserve once and lets the pistol's own reload fill an
 * empty magazine.
 */
#include "weapons/PistolAmmoScript.h"

#include "core/AudioManager.h"
#include "core/GameContext.h"
#include "core/GameEvents.h"
#include "core/Requirements.h"
#include "weapons/PistolScript.h"

using namespace Platform;

namespace Gravemoor {

void PistolAmmoScript::Start() { Require(*this); }

void PistolAmmoScript::GrabIt() {
  if (isGrabbed || !Game().pistol) return;
  PistolScript& pistol = *Game().pistol;
  pistol.AmmoTotal += AmmoCount;
  Cue(&AudioManager::Play_Item_Grab);
  // The box lives on for 0.25 s, and this flag keeps a second grab from adding rounds.
  isGrabbed = true;
  Publish(AmmoChanged{pistol.AmmoInMag, pistol.AmmoTotal});
  if (pistol.AmmoInMag <= 0) pistol.CheckAmmoNow();
  Destroy(gameObject(), 0.25f);
}

}  // namespace Gravemoor
