// The list of generated materials: a name, the tile's size in pixels, the normal map's
// strength and the recipe that paints it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Surface.h"

namespace TextureGen {

struct Recipe {
  std::string name;
  int size;
  float normalStrength;  // height units per pixel of slope: larger is bumpier
  void (*paint)(Surface&, uint32_t seed);
};

const std::vector<Recipe>& Recipes();

}  // namespace TextureGen
