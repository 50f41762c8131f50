// Shared finishing of meshes built by the runtime or read from files.
#pragma once

#include "platform/Rendering.h"

namespace Engine {

// Computes the bounds and any missing tangents; with fixWinding, turns every triangle to the front-face winding
// of the world's left-handed frame (clockwise seen from its normal's side).
void FinishMesh(Platform::Mesh& mesh, bool fixWinding);

}  // namespace Engine
