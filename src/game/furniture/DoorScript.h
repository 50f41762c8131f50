// A door leaf that swings by its clips: open plays the side's open clip forwards, close
// plays it backwards from its end, and a locked or refused try rattles the closed leaf. A
// leaf that is used drives any other leaf within 4 units along, which is how double doors
// work; a locked door opens only with its key taken into the player's hand.
//
// Level authors set: isLocked, giveLockMessage, isOpened (the starting state), KeyID_ToOpen,
// leftDoor (which clip family: "Custom_Animation_DoorLeft_Open"/"_Try" or the Right pair,
// held by the door's own Animation), AngleForOpening (unused). The object also carries an
// ItemScript of kind Door. animation and LastTimeTry are state.
// Hooks may call TryToOpen and UnlockAndOpen.
#pragma once

#include "platform/Animation.h"
#include "platform/Scene.h"

namespace Gravemoor {

class DoorScript : public Platform::Behaviour {
 public:
  bool isLocked = false;
  bool giveLockMessage = false;
  bool isOpened = false;
  int KeyID_ToOpen = 0;
  float AngleForOpening = 60;
  Platform::Handle<Platform::Animation> animation;
  bool leftDoor = false;
  float LastTimeTry = 0;

  void Start() override;

  // One attempt, at most one a second: toggle an unlocked door, unlock with the key in
  // hand, or rattle.
  void TryToOpen();
  void UnlockAndOpen();
  Platform::Coroutine OpenTheDoor();

  static void Reflect(Platform::TypeBuilder<DoorScript>& t) {
    using D = DoorScript;
    t.Field("isLocked", &D::isLocked)
        .Field("giveLockMessage", &D::giveLockMessage)
        .Field("isOpened", &D::isOpened)
        .Field("KeyID_ToOpen", &D::KeyID_ToOpen)
        .Field("AngleForOpening", &D::AngleForOpening)
        .Field("animation", &D::animation).State()
        .Field("leftDoor", &D::leftDoor)
        .Field("LastTimeTry", &D::LastTimeTry).State()
        .Method("TryToOpen", &D::TryToOpen)
        .Method("UnlockAndOpen", &D::UnlockAndOpen);
  }

 private:
  DoorScript* Partner() const;
  // Plays the side's open clip ("Open") or try clip ("Try") from `time` at `speed`.
  void PlayClip(const char* which, bool fromEnd, float speed);
  void Toggle();
  void Rattle(const char* message);
};

}  // namespace Gravemoor
