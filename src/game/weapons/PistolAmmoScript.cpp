#include "weapons/PistolAmmoScript.h"

#include "core/AudioManager.h"
#include "hud/GameCanvas.h"
#include "weapons/PistolScript.h"
#include "core/Requirements.h"

using namespace Platform;

namespace Gravemoor {

void PistolAmmoScript::Start() { Require(*this, {{PistolScript::Instance, "a PistolScript in the level"}}); }

void PistolAmmoScript::GrabIt() {
  if (isGrabbed || !PistolScript::Instance) return;
  PistolScript& pistol = *PistolScript::Instance;
  pistol.AmmoTotal += AmmoCount;
  if (AudioManager::Instance) AudioManager::Instance->Play_Item_Grab();
  isGrabbed = true;
  if (GameCanvas::Instance) GameCanvas::Instance->Update_Text_Ammo(pistol.AmmoInMag, pistol.AmmoTotal);
  if (pistol.AmmoInMag <= 0) pistol.CheckAmmoNow();
  Destroy(gameObject(), 0.25f);
}

}  // namespace Gravemoor
