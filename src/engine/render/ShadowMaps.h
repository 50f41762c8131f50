// The frame's shadow maps: depth pictures taken from the lights. A spot light takes one
// perspective picture along its cone; a point light (a lamp) takes six, one per face of a
// cube map, so it shadows in every direction. The quality level says how many of each may
// cast at once; the shadow-casting lights nearest the eye get them.
// The renderer calls Render once per frame before the views, then Bind for each view; the
// slot of a light (-1 none, 0-1 spot maps, 2-3 cube maps) goes into its light record.
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "engine/level/Project.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuCache.h"
#include "platform/Rendering.h"

namespace Engine {

struct FrameStats;

class ShadowMaps {
 public:
  static constexpr int kSpots = 2, kPoints = 2;
  static constexpr int kSpotSize = 1024, kCubeSize = 512;
  static constexpr float kNear = 0.05f;  // the shaders' PointShadow assumes it

  // Something that blocks light: its bounds and the GL copy of its mesh.
  struct Caster {
    glm::vec3 centre{0};
    float radius = 0;
    glm::mat4 model{1};
    const std::vector<GpuSubMesh>* subMeshes = nullptr;
  };

  ShadowMaps() = default;
  ShadowMaps(const ShadowMaps&) = delete;
  ShadowMaps& operator=(const ShadowMaps&) = delete;
  ~ShadowMaps();

  bool Init(bool gles, std::string& error);
  void Render(const std::vector<Platform::Light*>& lights, glm::vec3 eye, const QualityLevel& quality,
              const std::vector<Caster>& casters, FrameStats& stats);
  // The light's shadow slot this frame, or -1.
  int SlotOf(const Platform::Light* light) const;
  // Binds the four maps to units firstUnit.. and sets the program's shadow uniforms.
  void Bind(GlProgram& program, int firstUnit);

 private:
  struct Map {
    GLuint texture = 0, fbo = 0;
    glm::mat4 matrix{1};  // spot maps: world to map coordinates
    const Platform::Light* light = nullptr;
  };
  void DrawCasters(const glm::mat4& viewProjection, const std::vector<Caster>& casters, FrameStats& stats);

  GlProgram depth_;
  Map spots_[kSpots], points_[kPoints];
};

}  // namespace Engine
