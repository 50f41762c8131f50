// Which lights reach each part of a view, for clustered forward shading.
// The view is cut into a grid of screen tiles and depth slices (exponentially thicker
// with distance); every light's sphere of reach is entered into each cluster it touches,
// so a surface is lit by every light in range however large its object is. A cluster keeps
// at most its budget of lights, the strongest at its centre.
// The lists travel in textures, not storage buffers, so GL 3.3 and GLES 3.0 read them alike:
// a float texture of light records (4 texels each), an RG32UI table of (light offset, light
// count) per cluster, and an R16UI texture of the indices those offsets point into.
// The renderer fills the records, calls Build once per view, then Bind before drawing.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Gl.h"

namespace Engine {

class GlProgram;

class LightClusters {
 public:
  static constexpr int kTilesX = 16, kTilesY = 9, kSlices = 24;
  static constexpr int kMaxLightsPerCluster = 32;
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
  void SetRecords(const std::vector<float>& lights, const std::vector<Reach>& lightReach);
  // Sorts the records into the clusters of a view (symmetric perspective projection).
  void Build(const glm::mat4& view, const glm::mat4& projection, float nearPlane, float farPlane, int lightBudget);
  // Binds the three textures from `firstUnit` on and sets the program's cluster uniforms;
  // `viewport` is the view's rectangle in framebuffer pixels.
  void Bind(GlProgram& program, int firstUnit, const glm::ivec4& viewport);

  int MostLightsInACluster() const { return mostLights_; }

  // Record textures: fetched by index, never filtered. UploadRecords grows the texture
  // (doubling its rows) when `rows` exceed what `allocatedRows` holds.
  static void CreateRecordTexture(GLuint& texture);
  static void UploadRecords(GLuint texture, GLint internal, GLenum format, GLenum type, int width, int rows,
                            const void* data, int& allocatedRows);
  // Binds record textures to consecutive units from `firstUnit` on, each to its sampler.
  static void BindRecordTextures(GlProgram& program, int firstUnit,
                                 std::initializer_list<std::pair<GLuint, const char*>> textures);

 private:
  struct Slot {
    uint16_t index;
    float weight;
  };
  int SliceOf(float depth) const;
  void Assign(const std::vector<Reach>& reach, int budget, std::vector<Slot>& slots, std::vector<int>& counts);
  void EnsureTextures();

  glm::mat4 view_{1}, projection_{1};
  float near_ = 0.1f, far_ = 100, logScale_ = 1;
  std::vector<glm::vec3> boxMin_, boxMax_;  // each cluster's view-space bounds
  std::vector<Slot> lightSlots_;
  std::vector<int> lightCounts_;
  std::vector<uint32_t> table_;
  std::vector<uint16_t> items_;
  std::vector<float> lights_;
  std::vector<Reach> lightReach_;
  int lightBudget_ = 0, mostLights_ = 0;
  GLuint lightTexture_ = 0, tableTexture_ = 0, itemTexture_ = 0;
  int lightRows_ = 0, tableRows_ = 0, itemRows_ = 0;
};

}  // namespace Engine
