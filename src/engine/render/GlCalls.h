// Counts the runtime's GL calls, for the developer overlay and dumps: a counting forwarder
// takes the place of libepoxy's pointer of every function in the list of GlCalls.cpp. A GL
// function the runtime starts to call goes into that list, or its calls go uncounted. The web
// build counts none.
#pragma once

#include <cstdint>

namespace Engine::GlCalls {

// Puts the forwarders in place; once is enough, again does nothing.
void Install();
// Calls counted so far, over the process.
uint64_t Count();

}  // namespace Engine::GlCalls
