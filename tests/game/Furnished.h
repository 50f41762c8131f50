// The slice furnished for the doors and the furniture: the full HUD on a control scheme,
// the cues of doors, chests and furniture, and a key model in the player's hand, hidden
// until used; with what the tests read back of it.
#pragma once

#include <string>
#include <vector>

#include "game/Arena.h"

namespace GameTests {

void Furnish(nlohmann::json& level, const std::string& controllerType = "PcAndConsole");
// The warning line shown, or "" while it is hidden.
std::string WarningShown();

}  // namespace GameTests
