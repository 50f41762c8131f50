// The frame's shadow maps: depth pictures taken from the lights. A spot light takes one
// perspective picture along its cone; a point light (a lamp) takes six, one per face of a
// cube map, so it shadows in every direction. The quality level says how many of each may
// cast at once; the shadow-casting lights nearest the eye get them, and a light keeps its
// map while it stays among them. A map is drawn again only when its light or something
// casting within its view moved (a picture of still things stays right), at most the
// quality level's shadowRefreshes a frame, and only the faces that see the change (a
// lamp's cube map has six). A map still showing another light's picture goes first, then
// the one drawn longest ago; until it is drawn, a light in another's map casts none. Maps exist only while the quality level uses them.
// The renderer calls Render once per frame before the views, then Bind for each view; the
// slot of a light (-1 none, 0-1 spot maps, 2-3 cube maps) goes into its light record.
#pragma once

#include <glm/glm.hpp>

#include <map>
#include <string>
#include <vector>

#include "engine/content/Project.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuCache.h"
#include "engine/render/UniformRecords.h"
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
  // Binds the four units firstUnit.. (an empty map where none is allocated) and sets the
  // program's shadow uniforms.
  void Bind(GlProgram& program, int firstUnit);
  // Bytes of GPU memory the allocated maps hold.
  size_t Bytes() const;

 private:
  // One picture of a map (a cube map has six): what it sees, as a fingerprint of the light's
  // pose and the casters in view, when last drawn and this frame.
  struct Face {
    glm::mat4 viewProjection{1};
    uint64_t drawn = 0, seen = 0;
  };
  struct Map {
    GLuint texture = 0, fbo = 0;
    glm::mat4 matrix{1};  // spot maps: world to map coordinates
    const Platform::Light* light = nullptr;  // whose shadow it gives this frame
    const Platform::Light* drawn = nullptr;  // whose picture it holds
    Face faces[6];
    float distance = 0;                      // of its light from the eye, this frame
    uint64_t drawnAt = 0;                    // the frame it was last drawn in
  };
  using Candidates = std::vector<std::pair<float, const Platform::Light*>>;
  static void Place(Map* maps, int count, const Candidates& nearest);
  void Allocate(Map& map, bool cube);
  static void Free(Map& map);
  // One depth picture to draw: a spot map, or one face of a cube map (face 0-5), and its
  // records of casters.
  struct Pass {
    Map* map = nullptr;
    int face = -1;
    glm::mat4 viewProjection{1};
    size_t firstRecord = 0, endRecord = 0;
  };
  // Casters of one sub-mesh seen by a pass, drawn at once.
  struct Record {
    size_t start = 0;
    int count = 0;
    const GpuSubMesh* sub = nullptr;
  };
  void DrawMaps(const std::vector<std::pair<Map*, bool>>& maps, const std::vector<Caster>& casters, FrameStats& stats);
  // Fills the map's faces for this frame; true when one of them is out of date.
  static bool Look(Map& map, bool cube, const std::vector<Caster>& casters);
  // Adds a pass for each face out of date (all of them for a map of another light).
  void Plan(Map& map, bool cube);
  void WriteCasters(Pass& pass);
  void DrawPass(const Pass& pass, FrameStats& stats);

  GlProgram depth_;
  Map spots_[kSpots], points_[kPoints];
  GLuint empty2d_ = 0, emptyCube_ = 0;  // what the units hold where no map is allocated
  std::map<const GpuSubMesh*, std::vector<const Caster*>> castersOf_;  // this frame's, by sub-mesh
  std::vector<Pass> passes_;
  std::vector<Record> records_;
  UniformRecords casterRecords_;
  uint64_t frame_ = 0;
};

}  // namespace Engine
