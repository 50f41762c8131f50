// INTERIM, so that main links while the input state is written on its own branch: whoever
// lands the real InputState.cpp deletes the matching definitions here (and this file when
// it is empty).
#include "engine/input/InputState.h"

namespace Engine {
void InputState::Push(InputEvent) {}
}  // namespace Engine
