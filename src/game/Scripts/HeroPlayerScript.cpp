/*
 * Publishes the player's shared state and object references by name, and includes
 * FirstPersonController.h because the header only forward-declares that class.
 */
#include "Scripts/HeroPlayerScript.h"

#include "Scripts/FirstPersonController.h"

namespace Gravemoor {

void HeroPlayerScript::Reflect(Platform::TypeBuilder<HeroPlayerScript>& t) {
  using H = HeroPlayerScript;
  // Every non-static field of the class is listed, state such as Health and isHiding along with
  // the references; a field added to the class needs its own entry. Instance stays out, since
  // Awake sets it.
  t.Field("LadderPointInCamera", &H::LadderPointInCamera)
      .Field("firstPersonController", &H::firstPersonController)
      .Field("characterController", &H::characterController)
      .Field("DemonComingPoint", &H::DemonComingPoint)
      .Field("Health", &H::Health)
      .Field("Keys_Grabbed", &H::Keys_Grabbed)
      .Field("Carrying_Ladder", &H::Carrying_Ladder)
      .Field("FPSHands", &H::FPSHands)
      .Field("isHoldingBox", &H::isHoldingBox)
      .Field("Hand_FlashLight", &H::Hand_FlashLight)
      .Field("Hand_Pistol", &H::Hand_Pistol)
      .Field("Hand_Baseball", &H::Hand_Baseball)
      .Field("Hand_Key", &H::Hand_Key)
      .Field("isHiding", &H::isHiding)
      .Field("MainCamera", &H::MainCamera)
      .Field("isCaughtByEnemy", &H::isCaughtByEnemy)
      .Field("currentKeyIdinHands", &H::currentKeyIdinHands)
      .Field("isHeroBusy", &H::isHeroBusy)
      .Field("lastInteractionTime", &H::lastInteractionTime);
}

}  // namespace Gravemoor
