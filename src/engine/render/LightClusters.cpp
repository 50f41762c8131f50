/*
 * Sorts a frame's lights into the cells of a view's frustum and hands the lists to a shader as
 * three textures. SetRecords keeps the lights' reach and uploads their records; Build derives the
 * cluster boxes, has Assign pick the lights of each cluster, and packs the picks into an offset
 * table and an index list. Bind passes on the textures with the depth numbers of the latest Build,
 * so each view needs Build and then Bind before its draws.
 */
#include "engine/render/LightClusters.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GlProgram.h"

namespace Engine {

namespace {

constexpr int kClusters = LightClusters::kTilesX * LightClusters::kTilesY * LightClusters::kSlices;

float DistanceSquared(glm::vec3 p, glm::vec3 lo, glm::vec3 hi) {
  glm::vec3 d = glm::max(glm::max(lo - p, p - hi), glm::vec3(0));
  return glm::dot(d, d);
}

}  // namespace

LightClusters::~LightClusters() {
  if (!GlContextIsCurrent()) return;
  for (GLuint t : {lightTexture_, tableTexture_, itemTexture_})
    if (t) glDeleteTextures(1, &t);
}

void LightClusters::SetRecords(const std::vector<float>& lights, const std::vector<Reach>& lightReach) {
  lights_ = lights, lightReach_ = lightReach;
  EnsureTextures();
  // The row count comes from the reach list, so the records must hold 16 floats for each Reach or
  // the upload reads past their end.
  UploadRecords(lightTexture_, GL_RGBA32F, GL_RGBA, GL_FLOAT, 4, int(lightReach_.size()), lights_.data(), lightRows_);
}

int LightClusters::SliceOf(float depth) const {
  // Depths up to the near plane go to slice 0, which also keeps zero and negative values out of
  // the logarithm. With near 0.1 and far 100, depth 2 gives ln(20) / ln(1000) * 24 = 10.4, so
  // slice 10.
  if (depth <= near_) return 0;
  return std::clamp(int(std::log(depth / near_) * logScale_), 0, kSlices - 1);
}

void LightClusters::Build(const glm::mat4& view, const glm::mat4& projection, float nearPlane, float farPlane,
                          int lightBudget) {
  // Compared before the members are overwritten below. The boxes depend on the projection and
  // depth range, not on where the camera stands, so a moving view keeps them; the empty check
  // forces the first build.
  bool sameFrustum = projection == projection_ && nearPlane == near_ && std::min(farPlane, 200.0f) == far_ && !boxMin_.empty();
  view_ = view, projection_ = projection;
  near_ = std::max(nearPlane, 1e-3f);
  // Beyond 200 m the last slice takes everything: lamps do not reach that far.
  far_ = std::max(std::min(farPlane, 200.0f), near_ * 2);
  logScale_ = float(kSlices) / std::log(far_ / near_);
  if (!sameFrustum) {
    boxMin_.resize(kClusters), boxMax_.resize(kClusters);
    for (int s = 0; s < kSlices; ++s) {
      float z0 = near_ * std::pow(far_ / near_, float(s) / kSlices), z1 = near_ * std::pow(far_ / near_, float(s + 1) / kSlices);
      for (int y = 0; y < kTilesY; ++y)
        for (int x = 0; x < kTilesX; ++x) {
          glm::vec3 lo(1e30f), hi(-1e30f);
          for (float z : {z0, z1})
            for (int corner = 0; corner < 4; ++corner) {
              float nx = -1 + 2 * float(x + (corner & 1)) / kTilesX, ny = -1 + 2 * float(y + (corner >> 1)) / kTilesY;
              // Undoes the projection for a tile corner at depth z, the view looking down -z.
              // Corners on both slice planes make the box enclose the whole slanted cell.
              glm::vec3 p(nx * z / projection[0][0], ny * z / projection[1][1], -z);
              lo = glm::min(lo, p), hi = glm::max(hi, p);
            }
          int c = (s * kTilesY + y) * kTilesX + x;
          boxMin_[size_t(c)] = lo, boxMax_[size_t(c)] = hi;
        }
    }
  }
  lightBudget_ = std::clamp(lightBudget, 0, kMaxLightsPerCluster);
  Assign(lightReach_, lightBudget_, lightSlots_, lightCounts_);

  table_.assign(size_t(kClusters) * 2, 0);
  items_.clear();
  mostLights_ = 0;
  for (int c = 0; c < kClusters; ++c) {
    int lights = lightCounts_[size_t(c)];
    mostLights_ = std::max(mostLights_, lights);
    uint32_t* t = &table_[size_t(c) * 2];
    // The offset is taken before the cluster's items are pushed. Counts of 3, 0 and 2 give the
    // entries (0, 3), (3, 0) and (3, 2), so unused slots take no room.
    t[0] = uint32_t(items_.size()), t[1] = uint32_t(lights);
    for (int i = 0; i < lights; ++i) items_.push_back(lightSlots_[size_t(c * lightBudget_ + i)].index);
  }
  EnsureTextures();
  UploadRecords(tableTexture_, GL_RG32UI, GL_RG_INTEGER, GL_UNSIGNED_INT, kTilesX * kTilesY, kSlices, table_.data(), tableRows_);
  int rows = int((items_.size() + kItemsWidth - 1) / kItemsWidth);
  // The upload reads whole rows, so the list is padded with zeros: 1025 items become 2048. With no
  // items one row still goes up, which gives the texture storage.
  items_.resize(size_t(std::max(rows, 1)) * kItemsWidth, 0);
  UploadRecords(itemTexture_, GL_R16UI, GL_RED_INTEGER, GL_UNSIGNED_SHORT, kItemsWidth, std::max(rows, 1), items_.data(), itemRows_);
}

void LightClusters::Assign(const std::vector<Reach>& reach, int budget, std::vector<Slot>& slots, std::vector<int>& counts) {
  counts.assign(kClusters, 0);
  slots.resize(size_t(kClusters) * size_t(budget));
  // With no budget every count stays 0, and there is no slot to point at below.
  if (budget == 0) return;
  const float px = projection_[0][0], py = projection_[1][1];
  // Slots and items hold 16-bit indices, so lights past the first 65535 are left out.
  for (size_t i = 0; i < reach.size() && i < 65535; ++i) {
    const Reach& r = reach[i];
    glm::vec3 c = glm::vec3(view_ * glm::vec4(r.centre, 1));
    float depth = -c.z;
    if (depth + r.radius < near_) continue;  // behind the eye; the far slice takes what lies beyond
    int s0 = SliceOf(depth - r.radius), s1 = SliceOf(depth + r.radius);
    int x0 = 0, x1 = kTilesX - 1, y0 = 0, y1 = kTilesY - 1;
    // Dividing by depth only makes sense in front of the eye. A sphere that reaches the near plane
    // keeps the full tile range and leaves the choice to the box test.
    if (depth - r.radius > near_) {
      // The sphere's box lies wholly in front of the eye: its picture is the hull of its corners'.
      float lx = 1e30f, hx = -1e30f, ly = 1e30f, hy = -1e30f;
      for (float d : {depth - r.radius, depth + r.radius})
        for (float sx : {-1.0f, 1.0f})
          for (float sy : {-1.0f, 1.0f}) {
            float nx = (c.x + sx * r.radius) * px / d, ny = (c.y + sy * r.radius) * py / d;
            lx = std::min(lx, nx), hx = std::max(hx, nx), ly = std::min(ly, ny), hy = std::max(hy, ny);
          }
      if (hx < -1 || lx > 1 || hy < -1 || ly > 1) continue;
      // From -1..1 to a tile: lx = -0.5 gives 0.5 * 0.5 * 16 = tile 4. Clamping handles spheres
      // that hang over the screen's edge.
      x0 = std::clamp(int(std::floor((lx + 1) * 0.5f * kTilesX)), 0, kTilesX - 1);
      x1 = std::clamp(int(std::floor((hx + 1) * 0.5f * kTilesX)), 0, kTilesX - 1);
      y0 = std::clamp(int(std::floor((ly + 1) * 0.5f * kTilesY)), 0, kTilesY - 1);
      y1 = std::clamp(int(std::floor((hy + 1) * 0.5f * kTilesY)), 0, kTilesY - 1);
    }
    float r2 = r.radius * r.radius;
    for (int s = s0; s <= s1; ++s)
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          int cluster = (s * kTilesY + y) * kTilesX + x;
          const glm::vec3 &lo = boxMin_[size_t(cluster)], &hi = boxMax_[size_t(cluster)];
          if (DistanceSquared(c, lo, hi) > r2) continue;
          glm::vec3 toCentre = (lo + hi) * 0.5f - c;
          float weight = r.strength / (1 + glm::dot(toCentre, toCentre));
          Slot* first = &slots[size_t(cluster * budget)];
          int& n = counts[size_t(cluster)];
          if (n < budget) {
            first[n++] = {uint16_t(i), weight};
            continue;
          }
          Slot* weakest = std::min_element(first, first + budget, [](const Slot& a, const Slot& b) { return a.weight < b.weight; });
          // Only a strictly stronger light replaces the weakest, so on a tie the earlier one
          // stays. With a budget of 2, weights 5 and 1 become 5 and 3 when a 3 arrives.
          if (weakest->weight < weight) *weakest = {uint16_t(i), weight};
        }
  }
}

void LightClusters::EnsureTextures() {
  for (GLuint* t : {&lightTexture_, &tableTexture_, &itemTexture_}) CreateRecordTexture(*t);
}

void LightClusters::CreateRecordTexture(GLuint& texture) {
  if (texture) return;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Integer textures cannot be filtered, and the default minifying filter needs mip levels that
  // are not uploaded here; either would leave the texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void LightClusters::UploadRecords(GLuint texture, GLint internal, GLenum format, GLenum type, int width, int height,
                                  const void* data, int& allocatedHeight) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (height > allocatedHeight || allocatedHeight == 0) {
    // Doubling makes reallocation rare: 10 rows asked to hold 11 become 20. Rows beyond the height
    // hold no current data, so readers must stay within the offsets and counts they are given.
    allocatedHeight = std::max({height, 1, allocatedHeight * 2});
    glTexImage2D(GL_TEXTURE_2D, 0, internal, width, allocatedHeight, 0, format, type, nullptr);
  }
  if (height > 0) glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, type, data);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void LightClusters::BindRecordTextures(GlProgram& program, int firstUnit,
                                       std::initializer_list<std::pair<GLuint, const char*>> textures) {
  int unit = firstUnit;
  for (const auto& [texture, name] : textures) {
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(program.Uniform(name), unit++);
  }
  glActiveTexture(GL_TEXTURE0);
}

void LightClusters::Bind(GlProgram& program, int firstUnit, const glm::ivec4& viewport) {
  BindRecordTextures(program, firstUnit,
                     {{lightTexture_, "uLightData"}, {tableTexture_, "uClusterTable"}, {itemTexture_, "uClusterItems"}});
  glUniform4f(program.Uniform("uClusterViewport"), float(viewport.x), float(viewport.y), float(viewport.z), float(viewport.w));
  // The same near and scale SliceOf uses, so the shader can find a fragment's slice the same way.
  glUniform2f(program.Uniform("uClusterDepth"), near_, logScale_);
}

}  // namespace Engine
