// The chest padlock's timing puzzle: a pointer swings between -80 and +80 degrees at
// `offset` degrees a second, and releasing the primary button (a tap on a touch screen)
// stops it. Within 19 degrees of the mark, placed at random when the padlock first shows,
// the chest opens; a miss shakes the padlock and the pointer swings again 2 s later.
//
// The distance between pointer and mark is the shortest way round the dial, so a pointer
// at +5 and a mark at -5 degrees are 10 degrees apart.
//
// Level authors set: lockAnim and clips (two failure clips at least), lockItem (the mark),
// rotatableItem (the pointer, authored at roll 0), lockObject (the padlock body),
// treasureScript (the chest), offset. The component sits on the chest's Lock object, which
// is inactive until the player interacts with the chest. angle, state, selected, isLocked
// and firstselect are state. Hooks may call OpenTreasure and SetSelectable.
#pragma once

#include <vector>

#include "platform/Animation.h"
#include "platform/Scene.h"

namespace Gravemoor {

class ChestScript;

class LockManager : public Platform::Behaviour {
 public:
  Platform::Handle<Platform::Animation> lockAnim;
  std::vector<Platform::AssetRef<Platform::AnimationClip>> clips;
  bool isLocked = true;
  Platform::Handle<Platform::GameObject> lockItem;
  Platform::Handle<Platform::GameObject> rotatableItem;
  Platform::Handle<Platform::GameObject> lockObject;
  float angle = 0;
  float offset = 0;
  Platform::Handle<ChestScript> treasureScript;
  bool state = false;
  bool selected = false;
  bool firstselect = false;

  void Start() override;
  void Update() override;

  void OpenTreasure();
  void SetSelectable() { selected = false; }

  static void Reflect(Platform::TypeBuilder<LockManager>& t) {
    using L = LockManager;
    t.Field("lockAnim", &L::lockAnim).Required()
        .Field("clips", &L::clips)
        .Field("isLocked", &L::isLocked).State()
        .Field("lockItem", &L::lockItem).Required()
        .Field("rotatableItem", &L::rotatableItem).Required()
        .Field("lockObject", &L::lockObject).Required()
        .Field("angle", &L::angle).State()
        .Field("offset", &L::offset).Range(0, 10000)
        .Field("treasureScript", &L::treasureScript).Required()
        .Field("state", &L::state).State()
        .Field("selected", &L::selected).State()
        .Field("firstselect", &L::firstselect).State()
        .Method("OpenTreasure", &L::OpenTreasure)
        .Method("SetSelectable", &L::SetSelectable);
  }

 private:
  void Swing();
  void Try();
};

}  // namespace Gravemoor
