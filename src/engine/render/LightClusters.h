// Which lights and occluders reach each part of a view, for clustered forward shading.
// The view is cut into a grid of screen tiles and depth slices (exponentially thicker
// with distance); every light's sphere of reach is entered into each cluster it touches,
// so a surface is lit by every light in range however large its object is. A cluster keeps
// at most its budget of lights, the strongest at its centre; occluders (boxes of small
// objects that darken what they touch) are listed the same way.
// The lists travel in textures, not storage buffers, so GL 3.3 and GLES 3.0 read them alike:
// a float texture of light records (4 texels each), one of occluder records (4 texels
// each), an RGBA32UI table of (light offset, light count, occluder offset, occluder count)
// per cluster, and an R16UI texture of the indices those offsets point into.
// The renderer fills the records, calls Build once per view, then Bind before drawing.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Gl.h"

namespace Engine {

class GlProgram;

class LightClusters {
 public:
  static constexpr int kTilesX = 16, kTilesY = 9, kSlices = 24;
  static constexpr int kMaxLightsPerCluster = 32, kMaxOccludersPerCluster = 16;
  static constexpr int kItemsWidth = 1024;

  // What one record reaches: a sphere in the world and how strong it is there.
  struct Reach {
    glm::vec3 centre{0};
    float radius = 0;
    float strength = 0;  // lights: intensity; ranks lights when a cluster is over budget
  };

  LightClusters() = default;
  LightClusters(const LightClusters&) = delete;
  LightClusters& operator=(const LightClusters&) = delete;
  ~LightClusters();

  // Records for this frame: 16 floats each (4 RGBA texels), in the order of their reach.
  void SetRecords(const std::vector<float>& lights, const std::vector<Reach>& lightReach,
                  const std::vector<float>& occluders, const std::vector<Reach>& occluderReach);
  // Sorts the records into the clusters of a view (symmetric perspective projection).
  void Build(const glm::mat4& view, const glm::mat4& projection, float nearPlane, float farPlane, int lightBudget,
             int occluderBudget);
  // Binds the four textures from `firstUnit` on and sets the program's cluster uniforms;
  // `viewport` is the view's rectangle in framebuffer pixels.
  void Bind(GlProgram& program, int firstUnit, const glm::ivec4& viewport);

  int MostLightsInACluster() const { return mostLights_; }

 private:
  struct Slot {
    uint16_t index;
    float weight;
  };
  int SliceOf(float depth) const;
  void Assign(const std::vector<Reach>& reach, int budget, std::vector<Slot>& slots, std::vector<int>& counts);
  void EnsureTextures();
  void Upload(GLuint texture, GLint internal, GLenum format, GLenum type, int width, int height, const void* data,
              int& allocatedHeight);

  glm::mat4 view_{1}, projection_{1};
  float near_ = 0.1f, far_ = 100, logScale_ = 1;
  std::vector<glm::vec3> boxMin_, boxMax_;  // each cluster's view-space bounds
  std::vector<Slot> lightSlots_, occluderSlots_;
  std::vector<int> lightCounts_, occluderCounts_;
  std::vector<uint32_t> table_;
  std::vector<uint16_t> items_;
  std::vector<float> lights_, occluders_;
  std::vector<Reach> lightReach_, occluderReach_;
  int lightBudget_ = 0, occluderBudget_ = 0, mostLights_ = 0;
  GLuint lightTexture_ = 0, occluderTexture_ = 0, tableTexture_ = 0, itemTexture_ = 0;
  int lightRows_ = 0, occluderRows_ = 0, tableRows_ = 0, itemRows_ = 0;
};

}  // namespace Engine
