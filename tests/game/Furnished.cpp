/*
 * Edits a level's JSON before the world is built from it, and afterwards reads the running HUD.
 * Furnish wires the cues and the key model by id, while WarningShown looks through the current
 * game's canvas and so needs a world alive.
 */
#include "game/Furnished.h"

#include "core/GameContext.h"
#include "hud/GameCanvas.h"
#include "platform/UI.h"

namespace GameTests {

void Furnish(nlohmann::json& level, const std::string& controllerType) {
  UseFullHud(level, controllerType);
  FieldsOf(level, "audio", "AudioManager")
      .update({{"Door_Wooden_Open", {"sounds/door_open_1.wav"}}, {"Door_TryOpen", "sounds/door_try.wav"},
               {"Door_UnLock", "sounds/door_unlock.wav"}, {"Audio_PadlockTry", "sounds/padlock_try.wav"},
               {"Audio_TreasureOpen", "sounds/treasure_open.wav"}, {"Audio_Drawer_Open", "sounds/drawer_open.wav"},
               {"Audio_Cabinet_Open", "sounds/cabinet_open.wav"}, {"Item_Grab", "sounds/item_grab.wav"},
               {"Audio_Hide", "sounds/hide.wav"}});
  level["objects"].push_back({{"id", "keyInHand"}, {"name", "Hand_Key"}, {"active", false}});
  FieldsOf(level, "player", "HeroPlayerScript")["Hand_Key"] = "keyInHand";
}

std::string WarningShown() {
  // A missing panel counts as hidden, and text left in a switched-off panel is not reported.
  Platform::GameObject* panel = Gravemoor::Game().hud->Panel_WarningPanel;
  if (!panel || !panel->ActiveSelf()) return "";
  return panel->GetComponentInChildren<Platform::Text>(true)->text;
}

}  // namespace GameTests
