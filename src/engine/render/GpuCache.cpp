#include "engine/render/GpuCache.h"

namespace Engine {

namespace {

struct Vertex {
  float position[3], normal[3], uv[2];
};

GpuSubMesh Upload(const Platform::SubMesh& sub) {
  std::vector<Vertex> vertices(sub.positions.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const auto& p = sub.positions[i];
    auto n = i < sub.normals.size() ? sub.normals[i] : Platform::Vector3::Up();
    auto t = i < sub.uvs.size() ? sub.uvs[i] : Platform::Vector2{};
    vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {t.x, t.y}};
  }
  GpuSubMesh g;
  glGenVertexArrays(1, &g.vao);
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &g.indexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(sub.indices.size() * sizeof(uint32_t)), sub.indices.data(), GL_STATIC_DRAW);
  const GLint sizes[3] = {3, 3, 2};
  const size_t offsets[3] = {offsetof(Vertex, position), offsetof(Vertex, normal), offsetof(Vertex, uv)};
  for (GLuint a = 0; a < 3; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsets[a]));
  }
  glBindVertexArray(0);
  g.indexCount = GLsizei(sub.indices.size());
  return g;
}

void Free(const std::vector<GpuSubMesh>& subs) {
  for (const auto& g : subs) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vertexBuffer);
    glDeleteBuffers(1, &g.indexBuffer);
  }
}

GLuint UploadTexture(int width, int height, const uint8_t* pixels) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Images hold sRGB colours; sampling them as such gives linear values to light.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return id;
}

}  // namespace

GpuCache::~GpuCache() {
  for (auto& [key, e] : meshes_) Free(e.gpu);
  for (auto& [key, e] : textures_) glDeleteTextures(1, &e.gpu);
  if (white_) glDeleteTextures(1, &white_);
}

const std::vector<GpuSubMesh>& GpuCache::MeshOf(const std::shared_ptr<Platform::Mesh>& mesh) {
  auto it = meshes_.find(mesh.get());
  if (it != meshes_.end() && it->second.asset.lock() == mesh) return it->second.gpu;
  if (it != meshes_.end()) Free(it->second.gpu);
  std::vector<GpuSubMesh> gpu;
  for (const auto& sub : mesh->subMeshes) gpu.push_back(Upload(sub));
  auto& entry = meshes_[mesh.get()];
  entry = {mesh, std::move(gpu)};
  return entry.gpu;
}

GLuint GpuCache::TextureOf(const std::shared_ptr<Platform::Texture>& texture) {
  if (!texture || texture->pixels.size() != size_t(texture->width) * size_t(texture->height) * 4 || texture->width <= 0) {
    static const uint8_t white[4] = {255, 255, 255, 255};
    if (!white_) white_ = UploadTexture(1, 1, white);
    return white_;
  }
  auto it = textures_.find(texture.get());
  if (it != textures_.end() && it->second.asset.lock() == texture) return it->second.gpu;
  if (it != textures_.end()) glDeleteTextures(1, &it->second.gpu);
  GLuint id = UploadTexture(texture->width, texture->height, texture->pixels.data());
  textures_[texture.get()] = {texture, id};
  return id;
}

void GpuCache::Prune() {
  std::erase_if(meshes_, [](auto& kv) {
    if (!kv.second.asset.expired()) return false;
    Free(kv.second.gpu);
    return true;
  });
  std::erase_if(textures_, [](auto& kv) {
    if (!kv.second.asset.expired()) return false;
    glDeleteTextures(1, &kv.second.gpu);
    return true;
  });
}

}  // namespace Engine
