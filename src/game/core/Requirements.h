// What a component needs from the rest of the level (the singletons, a sibling component).
// A level that lacks it is a level author's mistake: the component says what is missing,
// once, in the log, and switches itself off rather than failing in the middle of play.
#pragma once

#include <initializer_list>
#include <utility>

#include "platform/Scene.h"

namespace Gravemoor {

// Each need is (present, what it is); false when one is missing.
bool Require(Platform::Behaviour& self, std::initializer_list<std::pair<bool, const char*>> needs);

}  // namespace Gravemoor
