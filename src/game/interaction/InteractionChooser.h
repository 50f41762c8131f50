// The player's one chooser of what a press acts on. Of the items whose volumes the player
// stands in, the one that came within reach last has the focus, or the one nearest the
// middle of the view once the player turns to it: its prompt is the one shown, and a release
// of E (for a press-and-hold item, holding the primary button) acts on it and on no other.
// A carried box is put down by E wherever the player has taken it. Under touch controls,
// where no volume takes the player in, the HUD hands it the item a tap hit. Every press
// ends in the item's one checked entry point, ItemScript::Interact.
//
// It sits on the player's object, next to the HeroPlayerScript, which adds one when the level
// has not. Nothing to set; focus is state.
#pragma once

#include <vector>

#include "interaction/ItemScript.h"
#include "platform/Scene.h"

namespace Gravemoor {

class InteractionChooser : public Platform::Behaviour {
 public:
  Platform::Handle<ItemScript> focus;

  void Update() override;
  void OnDisable() override;
  // The player's sphere came into the item's volume.
  void Entered(ItemScript& item);
  // Under touch controls: the item that the press and the release of a tap both hit.
  void Tapped(ItemScript& item);

  static void Reflect(Platform::TypeBuilder<InteractionChooser>& t) {
    t.Field("focus", &InteractionChooser::focus).State();
  }

 private:
  void Refocus();
  // Moves the focus, and the prompt with it.
  void Focus(ItemScript* item);
  ItemScript* Best() const;
  void Press();
  Platform::Coroutine ListenWhileHidden();

  std::vector<Platform::Handle<ItemScript>> inReach_;
};

}  // namespace Gravemoor
