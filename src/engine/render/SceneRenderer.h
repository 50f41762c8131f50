// Draws what a set of views sees: opaque surfaces front to back, then transparent ones
// back to front, then particles. Opaque objects showing the same sub-mesh with the same look
// (a material alike in all but its colours, seen from the same side) go into one instanced
// draw, ordered by the nearest of them; each brings its place and colours in the Batch block. Clustered forward shading: each view's lights are sorted
// into clusters (LightClusters), so every light lights every surface within its range;
// the quality level sets the lights per cluster, the shadow maps (ShadowMaps) and contact
// occlusion, whose occluders are the boxes of the scene's small solid objects (OccluderGrid).
#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Project.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuCache.h"
#include "engine/render/LightClusters.h"
#include "engine/render/OccluderGrid.h"
#include "engine/render/ShadowMaps.h"
#include "engine/render/UniformRecords.h"
#include "platform/Rendering.h"

namespace Engine {

// One camera's view of the frame, in pixels of the scene target.
struct View {
  glm::mat4 view{1}, projection{1};
  glm::vec3 position{0}, right{1, 0, 0}, up{0, 1, 0};
  int x = 0, y = 0, width = 1, height = 1;
  Platform::Color clearColor;
  uint32_t cullingMask = ~0u;
};

// What the scene holds this frame, gathered once for every view.
struct SceneContents {
  std::vector<Platform::Renderer*> renderers;
  std::vector<Platform::Light*> lights;
  std::vector<Platform::ParticleSystem*> particles;
  const Platform::RenderSettings* settings = nullptr;
};

// The GL view matrix of an eye in the world: the world is left-handed and GL right-handed,
// so it mirrors Z (and with it every triangle's winding).
glm::mat4 ViewMatrix(Platform::Vector3 position, Platform::Quaternion rotation);

// The six planes of a view-projection's frustum, for culling spheres.
struct Frustum {
  glm::vec4 planes[6];
  explicit Frustum(const glm::mat4& viewProjection);
  bool Sees(glm::vec3 centre, float radius) const;
};

struct FrameStats {
  int drawCalls = 0;
  int64_t triangles = 0;        // drawn this frame, shadow maps included
  int visibleObjects = 0;
  int particles = 0;
  int shadowMaps = 0;           // shadow maps in use this frame
  int shadowRedraws = 0;        // of them, drawn again this frame
  int lights = 0;              // point and spot lights lit this frame
  int mostLightsInCluster = 0;  // the fullest cluster's light count, over the views
  int occluders = 0;
  // GL calls of the whole frame (scene, UI, overlay, presenting) once it ends; the overlay
  // shows the frame before.
  int glCalls = 0;
  // GPU memory: textures (mip chains included), the frame's render targets, shadow maps.
  size_t textureBytes = 0, targetBytes = 0, shadowBytes = 0;
  // The quality's texture budget, and the top mip levels each picture leaves out under it.
  size_t textureBudget = 0;
  int mipLevelsDropped = 0;
  // Wall time the CPU spent issuing this frame's scene drawing (culling, light lists,
  // uniforms, draw calls), without waiting for the GPU to finish.
  double cpuMs = 0;
};

class SceneRenderer {
 public:
  explicit SceneRenderer(std::shared_ptr<PictureDecodes> decodes = nullptr) : cache_(std::move(decodes)) {}
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer();

  bool Init(bool gles, std::string& error);
  // Draws every view into the bound framebuffer.
  void Draw(const SceneContents& scene, const std::vector<View>& views, const QualityLevel& quality, FrameStats& stats);
  // Frees GL copies of assets no longer used.
  void Prune() { cache_.Prune(); }
  // The next frame sizes the textures again against the quality's budget (a new level).
  void ReplanTextures() { texturesPlanned_ = false; }

 private:
  struct Item {
    Platform::Renderer* renderer = nullptr;
    std::shared_ptr<Platform::Mesh> mesh;
    std::vector<std::shared_ptr<Platform::Material>> materials;
    glm::mat4 model{1};
    glm::mat3 normalMatrix{1};
    glm::vec3 centre{0};
    float radius = 0;
    int layer = 0;
    int occluder = -1;
    bool mirrored = false, transparent = false;
    bool casts = false;  // blocks the level's lights and darkens what it touches
    float viewDistance = 0;
  };
  void PrepareItems(const SceneContents& scene, const QualityLevel& quality);
  void PlanTextures(const SceneContents& scene, const QualityLevel& quality);
  void PrepareLights(const SceneContents& scene, FrameStats& stats);
  void DrawView(const SceneContents& scene, const View& view, const QualityLevel& quality, FrameStats& stats);
  // One instanced draw: a sub-mesh, the look its objects share, and the objects with their materials.
  struct Batch {
    const GpuSubMesh* sub = nullptr;
    const Platform::Material* look = nullptr;
    bool mirrored = false;
    float distance = 0;  // of its nearest object
    std::vector<std::pair<const Item*, const Platform::Material*>> members;
  };
  // Up to Shaders::kMaxInstances members of a batch, at `start` of the uniform records.
  struct Record {
    size_t start = 0;
    int count = 0;
    const Batch* batch = nullptr;
  };
  void SetFrameUniforms(GlProgram& program, const SceneContents& scene, const View& view);
  // Makes `program` the surface program of the view, with the view's lights and settings.
  void UseSurfaceProgram(GlProgram& program, const SceneContents& scene, const View& view, const QualityLevel& quality);
  // Batches of the items' sub-meshes; alike ones merge when `merge` (opaque), else each stays
  // its own, in the items' order.
  void MakeBatches(const std::vector<Item*>& items, bool merge, std::vector<Batch>& out);
  void WriteRecords(const std::vector<Batch>& batches);
  void DrawRecord(const Record& record, FrameStats& stats);
  void DrawParticles(const SceneContents& scene, const View& view, FrameStats& stats);

  GlProgram surface_, plain_, particle_;
  GlProgram cutSurface_, cutPlain_;  // the same for cut-outs
  GlProgram* active_ = &surface_;  // the surface program of the view being drawn
  GpuCache cache_;
  LightClusters clusters_;
  OccluderGrid occluders_;
  ShadowMaps shadows_;
  std::vector<Item> items_;
  std::vector<float> lightRecords_, occluderRecords_;
  std::vector<LightClusters::Reach> lightReach_, occluderReach_;
  glm::vec3 directionalDirection_[2]{}, directionalColor_[2]{};
  int directionalCount_ = 0;
  GLuint bound_[4] = {};  // the material maps bound while a view draws
  bool texturesPlanned_ = false;
  int cullFace_ = -1, clockwise_ = -1;  // the face state set while a view draws, -1 not yet
  std::vector<Batch> opaqueBatches_, transparentBatches_;
  std::vector<Record> records_;
  size_t opaqueRecords_ = 0;
  size_t solidRecords_ = 0;  // the opaque records before the cut-outs
  UniformRecords batchRecords_;
  GLuint particleVao_ = 0, cornerBuffer_ = 0, instanceBuffer_ = 0;
  std::vector<float> instanceData_;
};

}  // namespace Engine
