// GL copies of meshes and textures, made on first draw and dropped once the asset is gone.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Gl.h"
#include "platform/Rendering.h"

namespace Engine {

class PictureDecodes;

// What a picture holds for the shaders, and so how much of it the GPU keeps: colours (sRGB,
// four channels), a normal map's two slopes (red and green; the shader rebuilds the third),
// or a roughness map's green channel alone.
enum class PictureUse { Colour, Normal, Roughness };

struct GpuSubMesh {
  GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
  GLsizei indexCount = 0;
  glm::vec3 meshCentre{0}, meshHalfSize{0};  // the box around the whole mesh, in its own units
};

class GpuCache {
 public:
  // `decodes`: where pictures decoding in the background are taken from.
  explicit GpuCache(std::shared_ptr<PictureDecodes> decodes = nullptr) : decodes_(std::move(decodes)) {}
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;
  ~GpuCache();

  const std::vector<GpuSubMesh>& MeshOf(const std::shared_ptr<Platform::Mesh>& mesh);
  // The texture's GL name for a use; a 1x1 white texture for nullptr. A picture larger than the device
  // allows (GL_MAX_TEXTURE_SIZE, or GRAVEMOOR_MAX_TEXTURE_SIZE when lower) is scaled down
  // to fit, with one warning naming its file. A picture read from a file lets its pixels go
  // once uploaded.
  GLuint TextureOf(const std::shared_ptr<Platform::Texture>& texture, PictureUse use = PictureUse::Colour);
  // Frees the copies of assets nobody holds any more.
  void Prune();
  // Bytes of GPU memory the textures hold, mip chains included.
  size_t TextureBytes() const { return bytes_; }

  // Sizes the textures to a budget of GPU bytes: when the pictures a level shows would take
  // more with their whole mip chains, every picture is uploaded without its top mip levels,
  // as few as make them fit, and one warning says so. A picture uploaded later that would
  // still pass the budget drops more of its own. True when the copies made so far were freed
  // to be made again at the new size.
  using Picture = std::pair<const Platform::Texture*, PictureUse>;
  bool Plan(size_t budget, const std::vector<Picture>& pictures, const std::string& quality);
  size_t Budget() const { return budget_; }
  // The top mip levels each picture leaves out under the budget.
  int LevelsDropped() const { return skip_; }

 private:
  template <class A, class G>
  struct Entry {
    std::weak_ptr<A> asset;
    G gpu;
    size_t bytes = 0;
  };
  GLuint White();
  // Uploads the pixels of `picture` (the asset's own, or read again from its file).
  GLuint UploadPicture(const Platform::Texture& asset, const Platform::Texture& picture, PictureUse use, size_t& bytes);
  // The top levels a picture of this size leaves out: the plan's, or more if it would pass
  // the budget all the same.
  int SkipFor(const Platform::Texture& asset, int width, int height, PictureUse use);
  static std::string NameOf(const Platform::Texture& asset);
  std::map<const Platform::Mesh*, Entry<Platform::Mesh, std::vector<GpuSubMesh>>> meshes_;
  std::map<std::pair<const Platform::Texture*, PictureUse>, Entry<Platform::Texture, GLuint>> textures_;
  std::shared_ptr<PictureDecodes> decodes_;
  GLuint white_ = 0;
  int maxSize_ = 0;
  size_t bytes_ = 0;
  size_t budget_ = SIZE_MAX;
  int skip_ = 0;
  bool budgetWarned_ = false;
  std::set<const Platform::Texture*> warned_;
};

}  // namespace Engine
