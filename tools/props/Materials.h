// The props' materials: which generated texture tile each uses, its tint, how shiny, whether
// it glows. Models name materials by these keys.
#pragma once

#include <glm/glm.hpp>
#include <string>

namespace PropGen {

struct MaterialInfo {
  std::string texture;     // a tile of tools/textures ("" for a plain colour)
  glm::vec3 tint{1};       // multiplies the texture, as painted (sRGB)
  float tile = 1;          // metres per repeat of the texture
  float metallic = 0;
  float roughness = 1;     // multiplies the roughness map
  glm::vec3 emission{0};   // glow, as painted; black for none
};

// The material called `name`; an unknown name is a mistake in the generator and aborts it.
const MaterialInfo& MaterialNamed(const std::string& name);
inline float TileOf(const std::string& name) { return MaterialNamed(name).tile; }

}  // namespace PropGen
