// Draws what a set of views sees: opaque surfaces front to back, then transparent ones
// back to front, then particles; lit by the strongest lights near each object, with
// shadow maps for shadow-casting spot lights when the quality level allows them.
#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/level/Project.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuCache.h"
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

struct FrameStats {
  int drawCalls = 0;
  int visibleObjects = 0;
  int particles = 0;
  int shadowMaps = 0;
};

class SceneRenderer {
 public:
  SceneRenderer() = default;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer();

  bool Init(bool gles, std::string& error);
  // Draws every view into the bound framebuffer.
  void Draw(const SceneContents& scene, const std::vector<View>& views, const QualityLevel& quality, FrameStats& stats);
  // Frees GL copies of assets no longer used.
  void Prune() { cache_.Prune(); }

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
    bool mirrored = false;
    float viewDistance = 0;
  };
  void PrepareItems(const SceneContents& scene);
  void RenderShadows(const SceneContents& scene, const QualityLevel& quality, FrameStats& stats);
  void DrawView(const SceneContents& scene, const View& view, const QualityLevel& quality, FrameStats& stats);
  void SetFrameUniforms(GlProgram& program, const SceneContents& scene, const View& view);
  void DrawItem(const Item& item, const SceneContents& scene, const QualityLevel& quality, FrameStats& stats);
  void BindLights(const Item& item, const SceneContents& scene, int maxLights);
  void DrawParticles(const SceneContents& scene, const View& view, FrameStats& stats);

  GlProgram surface_, depth_, particle_;
  GpuCache cache_;
  std::vector<Item> items_;
  struct Shadow {
    GLuint texture = 0, fbo = 0;
    glm::mat4 matrix{1};
    const Platform::Light* light = nullptr;
  };
  Shadow shadows_[2];
  int shadowCount_ = 0;
  GLuint particleVao_ = 0, cornerBuffer_ = 0, instanceBuffer_ = 0;
  std::vector<float> instanceData_;
};

}  // namespace Engine
