// Draws UI triangles in screen pixels with OpenGL 3.3 core or GLES 3.0 (through libepoxy)
// into whatever framebuffer is bound, over what is already there. A frame's triangles are
// gathered between Begin and End and go up in one buffer; neighbours that share a texture
// share a draw call.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/GlProgram.h"

namespace Engine {

struct ScreenVertex {
  float x, y;  // pixels, origin bottom left
  float u, v;
  float r, g, b, a;
};

// Texels of a texture; `owner` keeps its identity: a texture is uploaded once per owner.
struct TextureSource {
  std::shared_ptr<const void> owner;
  int width = 0, height = 0;
  const uint8_t* texels = nullptr;
  bool alphaOnly = false;  // one coverage byte per texel (glyphs), else RGBA
};

class CanvasRenderer {
 public:
  CanvasRenderer() = default;
  ~CanvasRenderer();
  CanvasRenderer(const CanvasRenderer&) = delete;
  CanvasRenderer& operator=(const CanvasRenderer&) = delete;

  void Begin(int width, int height);
  // Adds triangles drawn over everything added before; an empty source draws untextured.
  void Add(const std::vector<ScreenVertex>& vertices, const std::vector<uint32_t>& indices, const TextureSource& texture);
  void End();

 private:
  struct Texture {
    std::weak_ptr<const void> owner;
    unsigned id = 0;
  };
  struct Batch {
    TextureSource texture;
    size_t firstIndex, count;
  };
  void Init();
  void DrawBatches();
  unsigned TextureFor(const TextureSource& source);
  unsigned Upload(const TextureSource& source);

  GlProgram program_;
  bool initialised_ = false;
  unsigned vao_ = 0, vbo_ = 0, ebo_ = 0, white_ = 0;
  std::map<const void*, Texture> textures_;
  int width_ = 0, height_ = 0;
  std::vector<ScreenVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Batch> batches_;
};

}  // namespace Engine
