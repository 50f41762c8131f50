// The slice with the inventory, the HUD's inventory and ammunition widgets and a row of
// items (fixtures/items.json): keys, a medical kit, a plank, a repair, a ladder and its
// place, an item of kind None, two keys whose volumes overlap. Every item's hook plays the
// jump cue, so a test hears when a hook ran.
#pragma once

#include <string>
#include <vector>

#include "core/GameContext.h"
#include "game/SliceWorld.h"
#include "interaction/InventoryManager.h"
#include "interaction/ItemScript.h"

namespace GameTests {

class ItemsWorld : public SliceWorld {
 public:
  // Loads the slice with the items (after `patch`) and waits out the first half second, in
  // which no interaction is accepted.
  explicit ItemsWorld(const Patch& patch = {});

  Gravemoor::InventoryManager& Inventory() { return *Gravemoor::Game().inventory; }
  // An item by its object's name ("Key 2", "Ladder").
  Gravemoor::ItemScript& Item(const std::string& name);

  // Puts the player's feet at (x, z); the volumes report the move in the next physics step.
  void Teleport(float x, float z);
  // Releases E (pressed one frame before).
  void TapE();
  // The warning panel's text, or "" while it is hidden.
  std::string Warning();
  // The clips of every sound started since the previous call.
  std::vector<std::string> Sounds();
  static bool Has(const std::vector<std::string>& clips, const std::string& clip);
};

// Turns the view straight at a point.
void LookAt(ItemsWorld& tw, Platform::Vector3 point);
// A tap on what the crosshair is on.
void TapTheMiddleOfTheScreen(ItemsWorld& tw);
// Plays the level under touch controls, with taps that reach the items.
void UseTouchControls(nlohmann::json& level);

}  // namespace GameTests
