#include "platform/Scene.h"

// Every component kind of the game, in one list.
void RegisterGameTypes(Platform::TypeRegistry&) {}
