// Writes a prop as a glTF 2.0 file (.gltf, its buffer embedded as base64) that names the
// generated texture tiles by their paths from the models folder.
#pragma once

#include <string>
#include <vector>

#include "Model.h"

namespace PropGen {

// Writes the listed parts of `model` (parents before their children) to `file`. With
// `atOrigin` the single listed part is placed at the origin instead of at its pivot: the
// file of one moving part, whose origin is then its hinge.
bool WriteGltf(const Model& model, const std::vector<int>& parts, bool atOrigin, const std::string& file);

}  // namespace PropGen
