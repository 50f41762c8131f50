/*
 * Takes the name by value and moves it into place.
 */
#include "hud/VirtualAxis.h"

#include <utility>

namespace Gravemoor {

VirtualAxis::VirtualAxis(std::string name) : Name(std::move(name)) {}

}  // namespace Gravemoor
