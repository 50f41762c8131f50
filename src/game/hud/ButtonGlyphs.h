// The player's own buttons in the HUD's texts. A text names an action in braces ("Press
// {Interact} to Grab"); shown, it reads with the key the project file binds to it ("Press E
// to Grab"), or with the controller's button ("Press X to Grab") once a controller was the
// last device used. The HUD writes its texts again when the player changes device.
#pragma once

#include <string>
#include <string_view>

namespace Gravemoor {

// An action the project file does not bind on that device, or a brace left open, stays as
// written.
std::string WithButtonGlyphs(std::string_view text);

}  // namespace Gravemoor
