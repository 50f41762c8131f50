/*
 * Turns meshes and pictures into GL buffers and textures on request and keeps them in maps keyed
 * by the asset's address. An address can be reused after its asset dies, so each entry also holds
 * a weak pointer, and a lookup counts only when both agree. For a picture, TextureOf finds the
 * pixels, UploadPicture fits them to the device, SkipFor picks how many top mip levels to omit,
 * and UploadTexture fills the GL object. Plan sets the budget and the common skip, while bytes_
 * tracks what textures_ holds and must change with it. GL calls, the destructor's included, need a
 * current context.
 */
#include "engine/render/GpuCache.h"

#include <stb/stb_image_resize.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/render/AssetLoaders.h"
#include "engine/render/MipChain.h"
#include "engine/render/PictureDecodes.h"
#include "platform/Log.h"

namespace Engine {

namespace {

// Interleaved as twelve floats, 48 bytes a vertex. Upload takes its stride and offsets from this
// struct, but its table of component counts must be changed by hand along with a field.
struct Vertex {
  float position[3], normal[3], uv[2], tangent[4];
};

// The positions decide the vertex count; shorter normal, uv or tangent arrays are filled out with
// defaults. The box fields stay zero here because MeshOf computes them over all the submeshes.
GpuSubMesh Upload(const Platform::SubMesh& sub) {
  std::vector<Vertex> vertices(sub.positions.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const auto& p = sub.positions[i];
    auto n = i < sub.normals.size() ? sub.normals[i] : Platform::Vector3::Up();
    auto t = i < sub.uvs.size() ? sub.uvs[i] : Platform::Vector2{};
    auto g = i < sub.tangents.size() ? sub.tangents[i] : Platform::Vector4{1, 0, 0, 1};
    vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {t.x, t.y}, {g.x, g.y, g.z, g.w}};
  }
  GpuSubMesh g;
  glGenVertexArrays(1, &g.vao);
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &g.indexBuffer);
  // The vertex array object records this binding, so it must still be bound here, and it is
  // unbound before anything else can bind another index buffer into it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(sub.indices.size() * sizeof(uint32_t)), sub.indices.data(), GL_STATIC_DRAW);
  const GLint sizes[4] = {3, 3, 2, 4};
  const size_t offsets[4] = {offsetof(Vertex, position), offsetof(Vertex, normal), offsetof(Vertex, uv),
                             offsetof(Vertex, tangent)};
  // Attributes 0 to 3 are position, normal, uv and tangent, and shaders must use the same
  // locations. Each pointer call captures the vertex buffer bound at that moment.
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsets[a]));
  }
  glBindVertexArray(0);
  g.indexCount = GLsizei(sub.indices.size());
  return g;
}

// Deletes the GL names but leaves the structs holding them, so callers must drop or replace the
// vector afterwards.
void Free(const std::vector<GpuSubMesh>& subs) {
  for (const auto& g : subs) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vertexBuffer);
    glDeleteBuffers(1, &g.indexBuffer);
  }
}

struct Format {
  GLint internal;
  GLenum layout;
  int channels;
  int first;  // the first of the picture's RGBA channels kept
};

// The channel count must agree with the GL layout, since it sizes both the texel rows and the
// budget sums.
Format FormatOf(PictureUse use) {
  switch (use) {
    case PictureUse::Normal: return {GL_RG8, GL_RG, 2, 0};
    case PictureUse::Roughness: return {GL_R8, GL_RED, 1, 1};
    default: return {GL_SRGB8_ALPHA8, GL_RGBA, 4, 0};  // sampled as sRGB, giving linear values to light
  }
}

// One level of RGBA8 rows with only the channels the use keeps.
MipLevel Kept(int width, int height, const uint8_t* rgba, const Format& f) {
  // The source is always four bytes a pixel. For roughness (one channel, first 1), pixel 2 is read
  // from byte 2 * 4 + 1 = 9 and written to byte 2.
  MipLevel level{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * size_t(f.channels))};
  for (size_t i = 0, n = size_t(width) * size_t(height); i < n; ++i)
    for (int c = 0; c < f.channels; ++c) level.texels[i * size_t(f.channels) + size_t(c)] = rgba[i * 4 + size_t(f.first + c)];
  return level;
}

// The levels of a full mip chain.
int LevelCount(int width, int height) {
  // The longer side decides: 640 x 480 halves through 320, 160, 80, 40, 20, 10, 5 and 2 to 1,
  // giving 10 levels.
  int levels = 1;
  for (int side = std::max(width, height); side > 1; side /= 2) ++levels;
  return levels;
}

// Bytes of a picture's mip chain from level `skip` (at most its 1 x 1 level) on.
size_t ChainBytes(int width, int height, int channels, int skip) {
  // A 4 x 2 picture of four channels takes 32 + 8 + 4 = 44 bytes, or 12 with skip 1. The clamp
  // means a large skip still counts the last level.
  skip = std::min(skip, LevelCount(width, height) - 1);
  size_t total = 0;
  for (int level = 0;; ++level) {
    if (level >= skip) total += size_t(width) * size_t(height) * size_t(channels);
    if (width == 1 && height == 1) return total;
    width = std::max(1, width / 2), height = std::max(1, height / 2);
  }
}

std::string MiB(size_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MiB", double(bytes) / (1 << 20));
  return text;
}

// Budgets are whole MiB.
std::string BudgetMiB(size_t bytes) { return Platform::Concat(bytes >> 20, " MiB"); }

// Uploads a picture, keeping the channels the use needs, with its mip chain from level
// `skip` on: the one the build made when it fits the use (colours averaged as light for a
// colour picture, as numbers otherwise), else one made here. glGenerateMipmap would be GPU
// work at every start on a phone, and under llvmpipe it compiles a program for each format
// first.
GLuint UploadTexture(int width, int height, const uint8_t* rgba, const Platform::Texture* chain, PictureUse use,
                     int skip, size_t& bytes) {
  Format f = FormatOf(use);
  // A built chain serves only if it was averaged the way this use needs; it holds the levels below
  // the top one, which itself comes from `rgba`.
  bool built = chain && !chain->mips.empty() && chain->mipsAsLight == (use == PictureUse::Colour);
  MipLevel level = Kept(width, height, rgba, f);
  // The renderer remembers what each unit holds and skips binds: an upload leaves the active
  // unit as it found it, or the next object sharing that unit's picture shows this one.
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Rows are tightly packed, and GL's default alignment of 4 would misread narrow formats: a
  // one-channel row 5 texels wide is 5 bytes, not 8.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  bytes = 0;
  size_t at = 0;  // into the built chain
  // Skipped levels are still stepped through, because each made level is halved from the one above
  // and `at` has to move past the built ones. With skip 2, an 8 x 8 picture's 2 x 2 level becomes
  // GL level 0. `skip` must not exceed the last level, or nothing is uploaded; SkipFor keeps to
  // that.
  for (GLint index = 0;; ++index) {
    if (index >= skip) {
      glTexImage2D(GL_TEXTURE_2D, index - skip, f.internal, level.width, level.height, 0, f.layout, GL_UNSIGNED_BYTE,
                   level.texels.data());
      bytes += level.texels.size();
    }
    if (level.width == 1 && level.height == 1) break;
    if (!built) {
      level = HalfOf(level, f.channels, use == PictureUse::Colour);
      continue;
    }
    int w = std::max(1, level.width / 2), h = std::max(1, level.height / 2);
    level = Kept(w, h, chain->mips.data() + at, f);
    // The built chain is RGBA whatever the use keeps, hence 4 and not f.channels. For a 4 x 4
    // picture the 2 x 2 level starts at byte 0 and the 1 x 1 level at byte 16.
    at += size_t(w) * size_t(h) * 4;
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, GLuint(previous));
  return id;
}

}  // namespace

GpuCache::~GpuCache() {
  for (auto& [key, e] : meshes_) Free(e.gpu);
  for (auto& [key, e] : textures_) glDeleteTextures(1, &e.gpu);
  if (white_) glDeleteTextures(1, &white_);
}

// `mesh` must not be null. The reference points into the map entry: other insertions leave it
// valid, but Prune ends it once the mesh is gone. Changes to a mesh after its upload are not
// noticed.
const std::vector<GpuSubMesh>& GpuCache::MeshOf(const std::shared_ptr<Platform::Mesh>& mesh) {
  auto it = meshes_.find(mesh.get());
  if (it != meshes_.end() && it->second.asset.lock() == mesh) return it->second.gpu;
  if (it != meshes_.end()) Free(it->second.gpu);
  std::vector<GpuSubMesh> gpu;
  // The box starts inside out, so a mesh without positions fails the lo.x <= hi.x test below and
  // keeps a zero box. For x from -1 to 3 the centre is 1 and the half size 2.
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (const auto& sub : mesh->subMeshes) {
    gpu.push_back(Upload(sub));
    for (const auto& p : sub.positions) lo = glm::min(lo, glm::vec3(p.x, p.y, p.z)), hi = glm::max(hi, glm::vec3(p.x, p.y, p.z));
  }
  for (GpuSubMesh& g : gpu)
    if (lo.x <= hi.x) g.meshCentre = (lo + hi) * 0.5f, g.meshHalfSize = (hi - lo) * 0.5f;
  auto& entry = meshes_[mesh.get()];
  entry = {mesh, std::move(gpu)};
  return entry.gpu;
}

// Made on first need and kept outside textures_, so its bytes are not counted and Plan and Prune
// leave it alone.
GLuint GpuCache::White() {
  static const uint8_t white[4] = {255, 255, 255, 255};
  size_t bytes = 0;
  if (!white_) white_ = UploadTexture(1, 1, white, nullptr, PictureUse::Colour, 0, bytes);
  return white_;
}

// The use is part of the key: one picture drawn as colour and as roughness gets two GL textures.
// White returned for a failure is not stored, so the next call tries again.
GLuint GpuCache::TextureOf(const std::shared_ptr<Platform::Texture>& texture, PictureUse use) {
  if (!texture) return White();
  auto key = std::pair(texture.get(), use);
  auto it = textures_.find(key);
  if (it != textures_.end() && it->second.asset.lock() == texture) return it->second.gpu;
  // The stale copy's bytes go back before the upload, so that SkipFor weighs the new one against
  // the right total.
  if (it != textures_.end()) {
    glDeleteTextures(1, &it->second.gpu);
    bytes_ -= it->second.bytes;
    textures_.erase(it);
  }
  std::shared_ptr<Platform::Texture> reread;
  const Platform::Texture* picture = texture.get();
  // Pixels may already have been let go after an earlier upload, so another use, or a new copy
  // after Plan, reads the file again. The background decode is asked first; the file is loaded
  // here only if that gave neither a picture nor an error.
  if (picture->pixels.empty() && !picture->file.empty()) {
    std::string error;
    if (decodes_) reread = decodes_->Take(*picture, error);
    if (!reread && error.empty()) reread = LoadTexture(picture->file, error);
    if (!reread && warned_.insert(picture).second) Platform::Log::Error(error);
    if (!reread) return White();
    picture = reread.get();
  }
  if (picture->pixels.size() != size_t(picture->width) * size_t(picture->height) * 4 || picture->width <= 0) return White();
  size_t bytes = 0;
  GLuint id = UploadPicture(*texture, *picture, use, bytes);
  textures_[key] = {texture, id, bytes};
  bytes_ += bytes;
  // Comes after the upload because `picture` may be this same asset.
  ReleasePixels(*texture);
  return id;
}

GLuint GpuCache::UploadPicture(const Platform::Texture& asset, const Platform::Texture& picture, PictureUse use,
                               size_t& bytes) {
  // Zero means the device has not been asked yet. The environment variable can lower the limit but
  // not raise it.
  if (maxSize_ == 0) {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize_);
    if (const char* limit = std::getenv("GRAVEMOOR_MAX_TEXTURE_SIZE"); limit && std::atoi(limit) > 0)
      maxSize_ = std::min(maxSize_, std::atoi(limit));
  }
  int w = picture.width, h = picture.height;
  if (w <= maxSize_ && h <= maxSize_)
    return UploadTexture(w, h, picture.pixels.data(), &picture, use, SkipFor(asset, w, h, use), bytes);
  // Too large for the device: drawn black by GL. Scale it to fit, keeping its shape.
  float scale = float(maxSize_) / float(std::max(w, h));
  // With a limit of 2048, 8192 x 2 scales by 0.25 to 2048 x 0.5, and the floor of 1 keeps the
  // short side from becoming zero.
  int sw = std::max(1, int(float(w) * scale)), sh = std::max(1, int(float(h) * scale));
  std::vector<uint8_t> small(size_t(sw) * size_t(sh) * 4);
  stbir_resize_uint8(picture.pixels.data(), w, h, 0, small.data(), sw, sh, 0, 4);
  if (warned_.insert(&asset).second)
    Platform::Log::Warning(NameOf(asset), ": ", w, " x ", h, " pixels is larger than this device draws (", maxSize_,
                           "); scaled down to ", sw, " x ", sh);
  // No chain is passed, since the built levels belong to the unscaled size; new ones are made from
  // the small picture.
  return UploadTexture(sw, sh, small.data(), nullptr, use, SkipFor(asset, sw, sh, use), bytes);
}

std::string GpuCache::NameOf(const Platform::Texture& asset) {
  return asset.path.empty() ? std::string("a texture") : asset.path;
}

// Starts from the plan's skip and raises it until the chain fits beside bytes_. With 2 MiB left, a
// 1024 x 1024 colour picture (about 5.3 MiB) drops one level to take about 1.3. The last level is
// uploaded even when the budget is already spent.
int GpuCache::SkipFor(const Platform::Texture& asset, int width, int height, PictureUse use) {
  int last = LevelCount(width, height) - 1, channels = FormatOf(use).channels;
  int skip = std::min(skip_, last);
  while (skip < last && bytes_ + ChainBytes(width, height, channels, skip) > budget_) ++skip;
  // Warns at most once per plan, and not at all if Plan itself has already warned.
  if (skip > std::min(skip_, last) && !std::exchange(budgetWarned_, true))
    Platform::Log::Warning("textures: ", NameOf(asset), " would pass the texture budget of ", BudgetMiB(budget_),
                           "; drawn without its top ", skip, " mip levels");
  return skip;
}

bool GpuCache::Plan(size_t budget, const std::vector<Picture>& pictures, const std::string& quality) {
  // The set counts a picture and use once however often it is shown, matching the one copy the
  // cache keeps.
  std::set<Picture> shown(pictures.begin(), pictures.end());
  auto need = [&](int skip) {
    size_t total = 0;
    for (const auto& [texture, use] : shown)
      if (texture->width > 0 && texture->height > 0)
        total += ChainBytes(texture->width, texture->height, FormatOf(use).channels, skip);
    return total;
  };
  // The bound on levels ends the search when no skip can fit, as with a budget of zero.
  int skip = 0;
  while (need(skip) > budget && skip < LevelCount(kMaxPictureSide, kMaxPictureSide)) ++skip;
  budget_ = budget;
  budgetWarned_ = skip > 0;
  if (skip > 0)
    Platform::Log::Warning("textures: the level's pictures take ", MiB(need(0)), " with their mip chains, more than the ",
                           quality, " quality's texture budget of ", BudgetMiB(budget), "; each is drawn without its top ",
                           skip, skip == 1 ? " mip level (" : " mip levels (", MiB(need(skip)), ")");
  // An unchanged skip keeps the existing copies, though the new budget still governs later
  // uploads. Otherwise they hold the wrong levels and are all deleted, so on true the caller must
  // drop any names it got from TextureOf.
  if (std::exchange(skip_, skip) == skip) return false;
  for (auto& [key, e] : textures_) glDeleteTextures(1, &e.gpu);
  textures_.clear();
  bytes_ = 0;
  return true;
}

// Entries do not free their GL objects when erased, so each predicate does it before returning
// true, and the texture one also takes the bytes off the total.
void GpuCache::Prune() {
  std::erase_if(meshes_, [](auto& kv) {
    if (!kv.second.asset.expired()) return false;
    Free(kv.second.gpu);
    return true;
  });
  std::erase_if(textures_, [this](auto& kv) {
    if (!kv.second.asset.expired()) return false;
    glDeleteTextures(1, &kv.second.gpu);
    bytes_ -= kv.second.bytes;
    return true;
  });
}

}  // namespace Engine
