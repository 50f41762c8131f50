// GL copies of meshes and textures, made on first draw and dropped once the asset is gone.
#pragma once

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <vector>

#include "platform/Rendering.h"

namespace Engine {

struct GpuSubMesh {
  GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
  GLsizei indexCount = 0;
};

class GpuCache {
 public:
  GpuCache() = default;
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;
  ~GpuCache();

  const std::vector<GpuSubMesh>& MeshOf(const std::shared_ptr<Platform::Mesh>& mesh);
  // The texture's GL name; a 1x1 white texture for nullptr.
  GLuint TextureOf(const std::shared_ptr<Platform::Texture>& texture);
  // Frees the copies of assets nobody holds any more.
  void Prune();

 private:
  template <class A, class G>
  struct Entry {
    std::weak_ptr<A> asset;
    G gpu;
  };
  std::map<const Platform::Mesh*, Entry<Platform::Mesh, std::vector<GpuSubMesh>>> meshes_;
  std::map<const Platform::Texture*, Entry<Platform::Texture, GLuint>> textures_;
  GLuint white_ = 0;
};

}  // namespace Engine
