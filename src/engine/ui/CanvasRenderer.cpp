/*
 * Collects a frame's UI triangles on the CPU, then draws them in one pass. Begin empties the
 * lists, Add appends geometry and extends or opens a batch, and End uploads both buffers and draws
 * the batches in the order they were added. The GL objects are made by the first End that has
 * something to draw, so a context must be current there. Textures stay cached between frames,
 * keyed by owner.
 */
#include "engine/ui/CanvasRenderer.h"

#include <cstddef>
#include <string>

#include "engine/render/Gl.h"
#include "platform/Log.h"
#include "platform/Rendering.h"

namespace Engine {

namespace {

// Maps pixels to clip space: on a screen 800 wide, x = 0 gives -1, 400 gives 0 and 800 gives 1. y
// needs no flip, as both spaces grow upwards.
const char* kVertex = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec2 screen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = uv;
  vColor = color;
  gl_Position = vec4(position / screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// An alpha-only texel keeps its coverage in red, so it is read as white with that alpha and the
// vertex colour tints it. The max is there because pow is undefined for a negative base.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D image;
uniform bool alphaOnly;
uniform float gamma;  // the player's brightness; 1 leaves the colours as they are
out vec4 fragColor;
void main() {
  vec4 texel = texture(image, vUv);
  fragColor = vColor * (alphaOnly ? vec4(1.0, 1.0, 1.0, texel.r) : texel);
  if (gamma != 1.0) fragColor.rgb = pow(max(fragColor.rgb, vec3(0.0)), vec3(1.0 / gamma));
}
)";

}  // namespace

CanvasRenderer::~CanvasRenderer() {
  if (!initialised_ || !GlContextIsCurrent()) return;
  for (auto& [key, texture] : textures_) glDeleteTextures(1, &texture.id);
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ebo_);
  glDeleteVertexArrays(1, &vao_);
}

void CanvasRenderer::Init() {
  initialised_ = true;  // once: a shader that fails to build fails the same way again
  std::string error;
  if (!program_.Build(CurrentContextIsGles(), "ui", kVertex, kFragment, error)) Platform::Log::Error("ui: ", error);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array records this binding, so it must be bound first and stay bound until the
  // attributes are set.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  auto attribute = [](unsigned index, int count, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex), reinterpret_cast<void*>(offset));
  };
  attribute(0, 2, offsetof(ScreenVertex, x));
  attribute(1, 2, offsetof(ScreenVertex, u));
  attribute(2, 4, offsetof(ScreenVertex, r));
  glBindVertexArray(0);
  const uint8_t white[4] = {255, 255, 255, 255};
  // Multiplying by a white texel leaves the vertex colour unchanged, so untextured batches can use
  // the same shader.
  white_ = Upload({nullptr, 1, 1, white, false});
}

void CanvasRenderer::Begin(int width, int height) {
  width_ = width, height_ = height;
  // The map key is a bare address that a later object may reuse, so an entry has to go once its
  // owner has expired. batches_ still holds last frame's owners here, so a texture kept alive only
  // by a batch goes one Begin later.
  std::erase_if(textures_, [](auto& entry) {
    if (!entry.second.owner.expired()) return false;
    glDeleteTextures(1, &entry.second.id);
    return true;
  });
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

void CanvasRenderer::Add(const std::vector<ScreenVertex>& vertices, const std::vector<uint32_t>& indices,
                         const TextureSource& texture) {
  if (indices.empty()) return;
  // Taken before the insert: with 4 vertices already stored, the caller's indices 0, 1, 2 become
  // 4, 5, 6.
  auto base = uint32_t(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  for (uint32_t i : indices) indices_.push_back(base + i);
  // Only the last batch may grow; joining an earlier one would change what is drawn on top. Two
  // null owners compare equal, so untextured neighbours merge too.
  bool same = !batches_.empty() && batches_.back().texture.owner == texture.owner;
  if (same) batches_.back().count += indices.size();
  else batches_.push_back({texture, indices_.size() - indices.size(), indices.size()});
}

void CanvasRenderer::End() {
  if (batches_.empty()) return;
  if (!initialised_) Init();
  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target's coverage is kept: 0.5 over an opaque 1 stays 1,
  // where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_.Id());
  glUniform2f(program_.Uniform("screen"), float(width_), float(height_));
  glUniform1f(program_.Uniform("gamma"), Platform::QualitySettings::Brightness());
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(ScreenVertex)), vertices_.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(uint32_t)), indices_.data(), GL_STREAM_DRAW);
  DrawBatches();
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_BLEND);
}

void CanvasRenderer::DrawBatches() {
  for (const Batch& b : batches_) {
    glBindTexture(GL_TEXTURE_2D, b.texture.owner ? TextureFor(b.texture) : white_);
    glUniform1i(program_.Uniform("alphaOnly"), b.texture.owner && b.texture.alphaOnly);
    // GL wants a byte offset into the index buffer: first index 6 becomes 24.
    glDrawElements(GL_TRIANGLES, GLsizei(b.count), GL_UNSIGNED_INT, reinterpret_cast<void*>(b.firstIndex * sizeof(uint32_t)));
  }
}

unsigned CanvasRenderer::TextureFor(const TextureSource& source) {
  Texture& t = textures_[source.owner.get()];
  // A new map entry has id 0, which GL never hands out as a texture name. The texels are read on
  // this first use only.
  if (!t.id) t = {source.owner, Upload(source)};
  return t.id;
}

unsigned CanvasRenderer::Upload(const TextureSource& source) {
  unsigned id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Rows are tightly packed. With the default alignment of 4, a one-byte texture 5 wide would be
  // read as 8 bytes a row.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLenum format = source.alphaOnly ? GL_RED : GL_RGBA;
  glTexImage2D(GL_TEXTURE_2D, 0, source.alphaOnly ? GL_R8 : GL_RGBA8, source.width, source.height, 0, format,
               GL_UNSIGNED_BYTE, source.texels);
  // The default minifying filter expects mipmaps, and there is only level 0 here.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

}  // namespace Engine

