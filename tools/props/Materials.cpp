/*
 * Resolves a material key to its surface settings from one fixed table, where several keys can
 * share a texture tile and differ in tint, repeat size or shine.
 */
#include "Materials.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace PropGen {

const MaterialInfo& MaterialNamed(const std::string& name) {
  // Rows fill MaterialInfo by position, so reordering its fields would change what these numbers
  // mean. Trailing values left out keep the struct's defaults: "wood" stops after its tile size
  // and gets metallic 0, roughness 1 and no glow, while "shade" must spell out 0 and 1 to reach
  // its emission.
  static const std::map<std::string, MaterialInfo> table = {
      {"wood", {"dark_wood", {1, 1, 1}, 1.0f}},
      {"pale_wood", {"dark_wood", {1.7f, 1.5f, 1.3f}, 1.0f}},
      {"boards", {"floorboards", {0.9f, 0.85f, 0.8f}, 2.0f}},
      {"brass", {"brass", {1, 1, 1}, 0.3f, 1, 1}},
      {"iron", {"rusted_metal", {0.8f, 0.8f, 0.8f}, 0.5f, 1, 1}},
      {"gunmetal", {"rusted_metal", {0.3f, 0.3f, 0.32f}, 0.6f, 1, 0.8f}},
      {"rubber", {"rusted_metal", {0.12f, 0.12f, 0.12f}, 0.6f, 0, 1}},
      {"linen", {"fabric", {1, 0.98f, 0.94f}, 1.0f}},
      {"blanket", {"fabric", {0.55f, 0.2f, 0.18f}, 1.0f}},
      {"cloth_dark", {"fabric", {0.25f, 0.24f, 0.26f}, 0.6f}},
      {"cardboard", {"paper", {0.75f, 0.55f, 0.35f}, 0.5f}},
      {"paper", {"paper", {1, 1, 1}, 0.3f}},
      {"note", {"note", {1, 1, 1}, 1.0f}},
      {"medkit", {"paper", {0.75f, 0.1f, 0.08f}, 0.5f}},
      {"white", {"paper", {1.1f, 1.1f, 1.1f}, 0.5f}},
      {"skin", {"skin", {1, 1, 1}, 0.12f}},
      {"sleeve", {"fabric", {0.2f, 0.22f, 0.26f}, 0.3f}},
      {"shade", {"fabric", {0.95f, 0.85f, 0.65f}, 0.5f, 0, 1, {0.5f, 0.33f, 0.15f}}},
      {"bulb", {"", {1, 0.9f, 0.7f}, 1, 0, 0.2f, {1, 0.78f, 0.45f}}},
      {"glass", {"", {0.85f, 0.9f, 0.95f}, 1, 0, 0.1f}},
      {"cord", {"fabric", {0.08f, 0.07f, 0.07f}, 0.2f}},
      {"gravestone", {"plaster", {0.55f, 0.56f, 0.55f}, 1.2f}},
      {"coat", {"fabric", {0.07f, 0.065f, 0.07f}, 0.4f}},
      {"pale", {"skin", {0.45f, 0.42f, 0.42f}, 0.12f}},
      {"ember", {"", {0.3f, 0.02f, 0.02f}, 1, 0, 0.3f, {2.2f, 0.25f, 0.15f}}},
  };
  auto it = table.find(name);
  if (it == table.end()) {
    // Printed to stderr, which is not fully buffered, because abort need not flush open streams.
    std::fprintf(stderr, "gm_propgen: no material named \"%s\"\n", name.c_str());
    std::abort();
  }
  // The table is static and const, so this reference stays valid after the call.
  return it->second;
}

}  // namespace PropGen
