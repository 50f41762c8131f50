// The player character: the shared state every other part asks about (health, hiding,
// carrying, being caught, the key in hand, busy), the references to the player's pieces
// (motor, capsule, camera, hands and the objects held in them), and the player's own
// behaviour: damage and death into the game-over sequence, being caught and escaping by
// tapping, switching control off and on, healing, and the timed take-out of the key, the
// pistol and the bat.
//
// Level authors set the references (LadderPointInCamera, firstPersonController,
// characterController, DemonComingPoint, FPSHands, the Hand_ objects, MainCamera) and may
// set Health; the other fields are state. The object carries the tag "Player".
// Hooks may call every operation below that takes at most one argument.
#pragma once

#include <vector>

#include "core/GameContext.h"
#include "furniture/HideScript.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "player/FirstPersonController.h"
#include "weapons/FlashLightScript.h"

namespace Gravemoor {

class HeroPlayerScript : public Platform::Behaviour {
 public:

  Platform::Handle<Platform::GameObject> LadderPointInCamera;
  Platform::Handle<FirstPersonController> firstPersonController;
  Platform::Handle<Platform::CharacterController> characterController;
  Platform::Handle<Platform::Transform> DemonComingPoint;
  int Health = 100;
  std::vector<int> Keys_Grabbed;
  Platform::Handle<Platform::GameObject> Carrying_Ladder;
  Platform::Handle<Platform::GameObject> FPSHands;
  Platform::Handle<FlashLightScript> FlashLight;
  bool isHoldingBox = false;
  Platform::Handle<Platform::GameObject> Hand_FlashLight;
  Platform::Handle<Platform::GameObject> Hand_Pistol;
  Platform::Handle<Platform::GameObject> Hand_Baseball;
  Platform::Handle<Platform::GameObject> Hand_Key;
  bool isHiding = false;
  Platform::Handle<HideScript> hidingPlace;
  Platform::Handle<Platform::GameObject> MainCamera;
  bool isCaughtByEnemy = false;
  int currentKeyIdinHands = -1;
  bool isHeroBusy = false;
  float lastInteractionTime = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Takes Damage (already scaled by the demon) off Health; at 0 the player dies.
  void GetDamage(int Damage);
  // A demon holds the player: the escape countdown of durationForClickingTime starts.
  void GetCaught();
  // The escape bar filled: the player is free and in control again.
  void Escape();
  // Control back with the body's rotation reset to zero.
  void ActivatePlayer();
  void DeactivatePlayer();
  // Control back, rotation unchanged.
  void ActivatePlayerInputs();
  // A medical kit: 50 more health, at most 100.
  void Get_Health();
  void Grab_Key(int ID);
  // Each take-out plays the hands' default clip and switches the hands 0.3 s later; the
  // take started last wins.
  void Take_Key_OnHand(int keyID);
  void Take_Pistol_OnHand();
  void Take_BaseballBat_OnHand();
  // Hides the hands 0.1 s later.
  void ToggleHandObjects();
  void SetHeroBusy(bool b) { isHeroBusy = b; }
  // "Untagged" while hidden, "Player" otherwise.
  void ChangeTag(bool hide);

  static void Reflect(Platform::TypeBuilder<HeroPlayerScript>& t) {
    using H = HeroPlayerScript;
    t.Field("LadderPointInCamera", &H::LadderPointInCamera)
        .Field("firstPersonController", &H::firstPersonController).Required()
        .Field("characterController", &H::characterController).Required()
        .Field("DemonComingPoint", &H::DemonComingPoint)
        .Field("Health", &H::Health).Range(0, 100)
        .Field("Keys_Grabbed", &H::Keys_Grabbed).State()
        .Field("Carrying_Ladder", &H::Carrying_Ladder).State()
        .Field("FPSHands", &H::FPSHands)
        .Field("FlashLight", &H::FlashLight)
        .Field("isHoldingBox", &H::isHoldingBox).State()
        .Field("Hand_FlashLight", &H::Hand_FlashLight)
        .Field("Hand_Pistol", &H::Hand_Pistol)
        .Field("Hand_Baseball", &H::Hand_Baseball)
        .Field("Hand_Key", &H::Hand_Key)
        .Field("isHiding", &H::isHiding).State()
        .Field("hidingPlace", &H::hidingPlace).State()
        .Field("MainCamera", &H::MainCamera)
        .Field("isCaughtByEnemy", &H::isCaughtByEnemy).State()
        .Field("currentKeyIdinHands", &H::currentKeyIdinHands).State()
        .Field("isHeroBusy", &H::isHeroBusy).State()
        .Field("lastInteractionTime", &H::lastInteractionTime).State()
        .Method("GetDamage", &H::GetDamage)
        .Method("GetCaught", &H::GetCaught)
        .Method("Escape", &H::Escape)
        .Method("ActivatePlayer", &H::ActivatePlayer)
        .Method("DeactivatePlayer", &H::DeactivatePlayer)
        .Method("ActivatePlayerInputs", &H::ActivatePlayerInputs)
        .Method("Get_Health", &H::Get_Health)
        .Method("Grab_Key", &H::Grab_Key)
        .Method("Take_Key_OnHand", &H::Take_Key_OnHand)
        .Method("Take_Pistol_OnHand", &H::Take_Pistol_OnHand)
        .Method("Take_BaseballBat_OnHand", &H::Take_BaseballBat_OnHand)
        .Method("ToggleHandObjects", &H::ToggleHandObjects)
        .Method("SetHeroBusy", &H::SetHeroBusy)
        .Method("ChangeTag", &H::ChangeTag);
  }

 private:
  enum class InHand { Bat, Pistol, Key };
  void TakeOut(InHand what);
  Platform::Coroutine SwitchHandsAfter(InHand what);
  Platform::Coroutine EscapeCountdown();
  Platform::Coroutine HideHandsAfter();
};

}  // namespace Gravemoor
