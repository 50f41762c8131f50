// Which small solid objects may darken each point of the world, for contact occlusion.
// An occluder reaches a metre or two, so occluders are listed by cells of the world
// (kCell metres a side) rather than by the view's clusters: a point's list holds only the
// occluders whose reach touches its cell, a handful where a cluster deep in the view held
// up to sixteen, and one grid serves every view of the frame. Cells are hashed into a
// fixed table of buckets (cells sharing a bucket share a list); the shader hashes the same
// way. Nothing is rebuilt or uploaded while the occluders stay where they are.
// Textures: the occluder records (RGBA32F, 4 texels each), an R32UI bucket table of
// (first item << 6 | count), and an R16UI texture of the occluder indices it points into.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Gl.h"
#include "engine/render/LightClusters.h"

namespace Engine {

class GlProgram;

class OccluderGrid {
 public:
  static constexpr float kCell = 0.5f;
  static constexpr int kBuckets = 1 << 16, kWidth = 1024;
  // A bucket keeps the first this many occluders: the worst a pile of props costs a pixel.
  static constexpr int kMaxPerBucket = 32;

  OccluderGrid() = default;
  OccluderGrid(const OccluderGrid&) = delete;
  OccluderGrid& operator=(const OccluderGrid&) = delete;
  ~OccluderGrid();

  // This frame's occluders: 16 floats each (4 RGBA texels), in the order of their reach.
  void Set(const std::vector<float>& records, const std::vector<LightClusters::Reach>& reach);
  // Binds the three textures from `firstUnit` on.
  void Bind(GlProgram& program, int firstUnit);

  // The bucket of the cell holding a point; the shaders' OccluderBucket alike.
  static uint32_t BucketOf(glm::ivec3 cell);

 private:
  // Calls `visit(bucket)` once per bucket that occluder `index` reaches.
  template <typename Visit>
  void ForEachBucket(const LightClusters::Reach& reach, uint32_t index, Visit visit);
  void Build();
  void Upload();

  std::vector<float> records_;
  std::vector<LightClusters::Reach> reach_;
  std::vector<uint32_t> buckets_, lastVisitor_;
  std::vector<uint16_t> items_;
  bool built_ = false;
  GLuint recordTexture_ = 0, bucketTexture_ = 0, itemTexture_ = 0;
  int recordRows_ = 0, bucketRows_ = 0, itemRows_ = 0;
};

}  // namespace Engine
