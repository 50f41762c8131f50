/*
 * Hashes occluders into a fixed table of buckets by world cell and uploads the result for shaders.
 * Set is the way in: when the records differ from the last ones, it has Build fill the buckets and
 * Upload send them, and Bind then attaches the textures to a program. Build walks the occluders
 * twice through ForEachBucket, which marks visited buckets in lastVisitor_; both walks must meet
 * the same buckets, as the first one sizes the lists the second one fills.
 */
#include "engine/render/OccluderGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GlProgram.h"

namespace Engine {

OccluderGrid::~OccluderGrid() {
  if (!GlContextIsCurrent()) return;
  for (GLuint t : {recordTexture_, bucketTexture_, itemTexture_})
    if (t) glDeleteTextures(1, &t);
}

uint32_t OccluderGrid::BucketOf(glm::ivec3 cell) {
  // Unsigned arithmetic wraps, so negative cells hash too, and the mask works because kBuckets is
  // a power of two. Cell (1, 0, 0) lands in bucket 62557.
  return (uint32_t(cell.x) * 73856093u ^ uint32_t(cell.y) * 19349663u ^ uint32_t(cell.z) * 83492791u) &
         uint32_t(kBuckets - 1);
}

namespace {

// How far a point lies from an occluder's box (its record: centre, then three unit axes
// with their half extents), and how far the box darkens: the shaders' Occlusion alike.
float DistanceToBox(const float* record, glm::vec3 p, float& reach) {
  glm::vec3 d = p - glm::vec3(record[0], record[1], record[2]), outside(0);
  for (int a = 0; a < 3; ++a) {
    const float* axis = record + 4 * (a + 1);
    float along = d.x * axis[0] + d.y * axis[1] + d.z * axis[2];
    outside[a] = std::max(std::abs(along) - axis[3], 0.0f);
  }
  // Half the sum of the half extents, kept within bounds: 0.2, 0.3 and 0.5 give 0.5.
  reach = std::clamp(0.5f * (record[7] + record[11] + record[15]), 0.15f, 0.8f);
  return glm::length(outside);
}

}  // namespace

template <typename Visit>
void OccluderGrid::ForEachBucket(const LightClusters::Reach& reach, uint32_t index, Visit visit) {
  glm::ivec3 lo(glm::floor((reach.centre - reach.radius) / kCell)), hi(glm::floor((reach.centre + reach.radius) / kCell));
  const float* record = &records_[size_t(index) * 16];
  const float halfDiagonal = 0.5f * std::sqrt(3.0f) * kCell;
  for (int z = lo.z; z <= hi.z; ++z)
    for (int y = lo.y; y <= hi.y; ++y)
      for (int x = lo.x; x <= hi.x; ++x) {
        // Every point of the cell lies within half its diagonal of its centre.
        float darkens = 0;
        if (DistanceToBox(record, (glm::vec3(x, y, z) + 0.5f) * kCell, darkens) > darkens + halfDiagonal) continue;
        uint32_t b = BucketOf({x, y, z});
        // Two cells of one occluder may share a bucket: it darkens a point once.
        if (lastVisitor_[b] == index) continue;
        lastVisitor_[b] = index;
        visit(b);
      }
}

void OccluderGrid::Set(const std::vector<float>& records, const std::vector<LightClusters::Reach>& reach) {
  // The built_ flag lets the first call through even with no occluders, when two empty lists would
  // compare equal and the textures would not be made.
  if (built_ && records == records_) return;
  records_ = records, reach_ = reach;
  Build();
  Upload();
  built_ = true;
}

void OccluderGrid::Build() {
  // Counts first, then each bucket's place in the item list, then the items.
  std::vector<uint32_t> counts(kBuckets, 0);
  lastVisitor_.assign(kBuckets, UINT32_MAX);
  for (uint32_t i = 0; i < reach_.size() && i < 65535; ++i)
    ForEachBucket(reach_[i], i, [&](uint32_t b) { counts[b] = std::min(counts[b] + 1, uint32_t(kMaxPerBucket)); });
  buckets_.assign(kBuckets, 0);
  uint32_t next = 0;
  for (int b = 0; b < kBuckets; ++b) {
    // The offset sits above six low bits that start at 0 and count up as items are placed. Counts
    // of 3, 0 and 2 give entries of 0, 192 and 192, which end as 3, 192 and 194.
    buckets_[size_t(b)] = next << 6;
    next += counts[size_t(b)];
  }
  items_.assign(next, 0);
  // Without this reset the second walk would skip a bucket when its last visitor from the first
  // walk comes round again.
  lastVisitor_.assign(kBuckets, UINT32_MAX);
  for (uint32_t i = 0; i < reach_.size() && i < 65535; ++i)
    ForEachBucket(reach_[i], i, [&](uint32_t b) {
      uint32_t& entry = buckets_[b];
      uint32_t filled = entry & 63u;
      // The bucket holds its capped number; occluders later in the list are dropped from it.
      if (filled == counts[b]) return;
      items_[(entry >> 6) + filled] = uint16_t(i);
      ++entry;
    });
}

void OccluderGrid::Upload() {
  for (GLuint* t : {&recordTexture_, &bucketTexture_, &itemTexture_}) LightClusters::CreateRecordTexture(*t);
  LightClusters::UploadRecords(recordTexture_, GL_RGBA32F, GL_RGBA, GL_FLOAT, 4, int(reach_.size()), records_.data(),
                               recordRows_);
  LightClusters::UploadRecords(bucketTexture_, GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT, kWidth, kBuckets / kWidth,
                               buckets_.data(), bucketRows_);
  int rows = std::max(int((items_.size() + kWidth - 1) / kWidth), 1);
  items_.resize(size_t(rows) * kWidth, 0);
  LightClusters::UploadRecords(itemTexture_, GL_R16UI, GL_RED_INTEGER, GL_UNSIGNED_SHORT, kWidth, rows, items_.data(),
                               itemRows_);
}

void OccluderGrid::Bind(GlProgram& program, int firstUnit) {
  LightClusters::BindRecordTextures(
      program, firstUnit,
      {{recordTexture_, "uOccluderData"}, {bucketTexture_, "uOccluderBuckets"}, {itemTexture_, "uOccluderItems"}});
}

}  // namespace Engine
