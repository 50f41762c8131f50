// The player character: the shared state every other part asks about (health, hiding,
// carrying, being caught, the key in hand, busy) and the references to the player's pieces
// (motor, capsule, camera, hands and the objects held in them).
//
// Level authors set the references (LadderPointInCamera, firstPersonController,
// characterController, DemonComingPoint, FPSHands, the Hand_ objects, MainCamera); the
// other fields are state with their starting values. The object carries the tag "Player".
#pragma once

#include <vector>

#include "platform/Physics.h"
#include "platform/Scene.h"

namespace Gravemoor {

class FirstPersonController;

class HeroPlayerScript : public Platform::Behaviour {
 public:
  static inline Platform::Handle<HeroPlayerScript> Instance;

  Platform::Handle<Platform::GameObject> LadderPointInCamera;
  Platform::Handle<FirstPersonController> firstPersonController;
  Platform::Handle<Platform::CharacterController> characterController;
  Platform::Handle<Platform::Transform> DemonComingPoint;
  int Health = 100;
  std::vector<int> Keys_Grabbed;
  Platform::Handle<Platform::GameObject> Carrying_Ladder;
  Platform::Handle<Platform::GameObject> FPSHands;
  bool isHoldingBox = false;
  Platform::Handle<Platform::GameObject> Hand_FlashLight;
  Platform::Handle<Platform::GameObject> Hand_Pistol;
  Platform::Handle<Platform::GameObject> Hand_Baseball;
  Platform::Handle<Platform::GameObject> Hand_Key;
  bool isHiding = false;
  Platform::Handle<Platform::GameObject> MainCamera;
  bool isCaughtByEnemy = false;
  int currentKeyIdinHands = -1;
  bool isHeroBusy = false;
  float lastInteractionTime = 0;

  void Awake() override { Instance = this; }

  static void Reflect(Platform::TypeBuilder<HeroPlayerScript>& t);
};

}  // namespace Gravemoor
