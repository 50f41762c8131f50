// The game's input actions: what the desktop scheme (and a game controller) can ask for, by
// name. content/project.json binds each to keys, mouse buttons and controller buttons
// ("actions"), so a binding changes there, never in the code; the game reads an action as
// the button of its name (Input::GetButtonUp(Action::Interact)). The touch scheme's buttons
// call their operations directly.
//
// A new action: one constant below and its line in DeclareActions() (Actions.cpp), then its
// binding in content/project.json.
#pragma once

#include <string_view>

namespace Gravemoor::Action {

inline constexpr std::string_view Interact = "Interact";
inline constexpr std::string_view Repair = "Repair";
inline constexpr std::string_view Fire = "Fire";
inline constexpr std::string_view Flashlight = "Flashlight";
inline constexpr std::string_view Burst = "Burst";
inline constexpr std::string_view Inventory = "Inventory";
inline constexpr std::string_view InventoryLeft = "InventoryLeft";
inline constexpr std::string_view InventoryRight = "InventoryRight";
inline constexpr std::string_view Pause = "Pause";
inline constexpr std::string_view Jump = "Jump";
inline constexpr std::string_view Crouch = "Crouch";
inline constexpr std::string_view Sprint = "Sprint";
inline constexpr std::string_view BreakFree = "BreakFree";
inline constexpr std::string_view TryPadlock = "TryPadlock";
inline constexpr std::string_view Back = "Back";

// Tells the runtime every action, with what it does, so the project file may bind only these.
void DeclareActions();

}  // namespace Gravemoor::Action
