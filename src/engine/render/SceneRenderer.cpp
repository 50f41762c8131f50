/*
 * Turns the scene's renderers, lights and particle systems into GL draws for a list of views. Draw
 * runs the frame in a fixed order: texture plan, items and occluders, shadow maps, light records,
 * then the views one after another. Items and light records are built once and shared by the
 * views, while batches, uniform records and clusters are rebuilt for each view. Within a view the
 * items are culled, batched, sorted, written and uploaded before the first surface draw, because
 * the draws only point into that data. Init must have succeeded first, with a GL context current.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Shaders.h"
#include "platform/Camera.h"

namespace Engine {

using Platform::Color;
using Platform::Light;
using Platform::LightType;

namespace {

// Texture units: the material's maps, then the shadow maps, the cluster lists, the occluders.
constexpr int kShadowUnit = 4, kClusterUnit = 8, kOccluderUnit = 11;
// Objects whose bounds reach further than this are rooms' walls and floors, not occluders.
constexpr float kMaxOccluderRadius = 1.5f;
constexpr int kMaxOccluders = 1024;

// A material's maps in the order of their units, and what each holds.
// What a camera carries (the turntable of stored things, a carried ladder or box) is part of
// the view, not of the rooms: it shadows nothing, or every step of the player would redraw
// the shadow maps of the lamps around.
bool CarriedByCamera(const Platform::Transform& t) {
  // The walk starts at the parent, so a renderer on the camera's own object does not count as
  // carried; anything below the camera does, however deep.
  for (const Platform::Transform* p = t.Parent(); p; p = p->Parent())
    if (p->GetComponent<Platform::Camera>()) return true;
  return false;
}

// The index here is the map's identity throughout: MapsOf, the sampler names in UseSurfaceProgram
// and the bits 1, 2, 4, 8 in WriteRecords follow the same order, so a change to one must reach all
// of them.
constexpr PictureUse kMapUses[4] = {PictureUse::Colour, PictureUse::Normal, PictureUse::Roughness, PictureUse::Colour};
// Returns the addresses of the material's own pointers, which saves reference counting but ties
// the result to the material's lifetime. The addresses are never null; the pointers behind them
// are null where a map is absent.
std::array<const std::shared_ptr<Platform::Texture>*, 4> MapsOf(const Platform::Material& m) {
  return {&m.mainTexture, &m.normalMap, &m.roughnessMap, &m.emissionMap};
}

// Mebibytes to bytes: 256 becomes 268435456. The cast comes before the shift so that a budget of
// 2048 or more does not overflow an int.
size_t TextureBudget(const QualityLevel& quality) { return size_t(quality.textureBudgetMiB) << 20; }

glm::mat4 ToGlm(const Platform::Matrix4x4& m) {
  glm::mat4 out;
  // A plain copy works only while both matrices store their columns one after another.
  std::memcpy(glm::value_ptr(out), m.m, sizeof m.m);
  return out;
}

glm::vec3 ToGlm(Platform::Vector3 v) { return {v.x, v.y, v.z}; }

// The sRGB decoding curve: 0.5 becomes about 0.214, while 0 and 1 stay put. Negative input takes
// the straight part, so pow never gets a negative base.
float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
glm::vec4 Linear(Color c) { return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b), c.a}; }

// The shaders' ToneMap on the CPU, so a clear colour meets fog of the same colour exactly.
glm::vec3 Display(glm::vec3 c, float exposure) {
  // The knee and the formulas below must stay equal to those of ToneMap in Shaders.h, or the
  // background and fully fogged surfaces would show a seam.
  const float knee = 0.6f;
  for (int i = 0; i < 3; ++i) {
    float v = std::max(c[i] * exposure, 0.0f);
    // The curve leaves the knee with slope 1 and approaches 1 from below: 1.0 becomes 0.6 + 0.4 *
    // (1 - exp(-1)), about 0.853, which the next step encodes to about 0.93.
    if (v > knee) v = knee + (1 - knee) * (1 - std::exp(-(v - knee) / (1 - knee)));
    c[i] = v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
  }
  return c;
}

void Uniform(GlProgram& program, const char* name, const glm::mat4& m) {
  glUniformMatrix4fv(program.Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace

Frustum::Frustum(const glm::mat4& m) {
  // GLM indexes columns first; after transposing, t[i] is row i, which the plane sums need.
  glm::mat4 t = glm::transpose(m);
  for (int i = 0; i < 3; ++i) {
    // A point is inside when -w <= x <= w in clip space, and likewise for y and z. Row 3 plus row
    // i is the lower bound as a plane and row 3 minus row i the upper one, both positive on the
    // inner side.
    planes[i * 2] = t[3] + t[i];
    planes[i * 2 + 1] = t[3] - t[i];
  }
  // Dividing by the normal's length makes the plane equation give distances in world units, which
  // Sees compares with a radius.
  for (auto& p : planes) p /= glm::length(glm::vec3(p));
}

bool Frustum::Sees(glm::vec3 centre, float radius) const {
  // A sphere is rejected only when it lies wholly behind one plane: with radius 1.5, a distance of
  // -2 rejects it and -1 keeps it. One just outside a corner can pass, which costs a draw but
  // loses nothing visible.
  for (const auto& p : planes)
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
  return true;
}

glm::mat4 ViewMatrix(Platform::Vector3 position, Platform::Quaternion q) {
  // The constructor of glm::quat takes w first, unlike the x, y, z, w order common elsewhere.
  glm::mat4 world = glm::translate(glm::mat4(1), ToGlm(position)) * glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
  // The mirror is applied after the inverse, in the eye's space: for an unrotated eye at the
  // origin, a point at z = 5 ahead ends at z = -5, where GL looks.
  return glm::scale(glm::mat4(1), {1, 1, -1}) * glm::inverse(world);
}

SceneRenderer::~SceneRenderer() {
  // GL calls need a current context, so without one the deletes are skipped.
  if (!GlContextIsCurrent()) return;
  if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
  if (cornerBuffer_) glDeleteBuffers(1, &cornerBuffer_);
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

bool SceneRenderer::Init(bool gles, std::string& error) {
  std::string finish = Shaders::kFinish;
  // The C++ constants reach GLSL as defines, so array sizes and the texel addressing of the
  // cluster and occluder textures cannot drift from the code that fills them.
  std::string defines = Platform::Concat("#define TILES_X ", LightClusters::kTilesX, "\n#define TILES_Y ",
                                         LightClusters::kTilesY, "\n#define SLICES ", LightClusters::kSlices,
                                         "\n#define ITEMS_WIDTH ", LightClusters::kItemsWidth,
                                         "\n#define MAX_INSTANCES ", Shaders::kMaxInstances,
                                         "\n#define OCCLUDER_CELL ", OccluderGrid::kCell, "\n#define OCCLUDER_BUCKETS ",
                                         OccluderGrid::kBuckets, "\n#define OCCLUDER_WIDTH ", OccluderGrid::kWidth, "\n");
  std::string vertex = defines + Shaders::kSurfaceVertex;
  // These go in front of the fragment source, whose #ifdef lines then select one of four variants:
  // with or without the cut-out discard, with or without shadows and occlusion.
  const std::string cut = "#define CUTOUT 1\n", plain = "#define PLAIN 1\n";
  if (!surface_.Build(gles, "surface", vertex, defines + finish + Shaders::kSurfaceFragment, error) ||
      !plain_.Build(gles, "plain surface", vertex, defines + plain + finish + Shaders::kSurfaceFragment, error) ||
      !cutSurface_.Build(gles, "cut-out surface", vertex, defines + cut + finish + Shaders::kSurfaceFragment, error) ||
      !cutPlain_.Build(gles, "plain cut-out surface", vertex, defines + cut + plain + finish + Shaders::kSurfaceFragment,
                       error) ||
      !particle_.Build(gles, "particle", Shaders::kParticleVertex, finish + Shaders::kParticleFragment, error) ||
      !shadows_.Init(gles, error))
    return false;
  // GLSL 3.30 and ES 3.00 cannot state a block's binding in the shader, so each program that reads
  // the block is attached to it by name here.
  for (GlProgram* program : {&surface_, &plain_, &cutSurface_, &cutPlain_}) program->BindBlock("Batch", Shaders::kBatchBinding);
  batchRecords_.Init(Shaders::kBatchBlockBytes, Shaders::kBatchBinding);
  glGenVertexArrays(1, &particleVao_);
  glBindVertexArray(particleVao_);
  // The order runs around the square, as the triangle fan in DrawParticles requires; with a side
  // of 1, multiplying by a particle's size gives its width.
  const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  glGenBuffers(1, &cornerBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &instanceBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Each particle is 8 floats: centre and size at byte 0, colour at byte 16, stride 32. A divisor
  // of 1 advances them per instance instead of per corner. The pointers record the buffer bound
  // now, so instanceBuffer_ has to be bound before this loop.
  for (GLuint a = 1; a <= 2; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<const void*>((a - 1) * 4 * sizeof(float)));
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

void SceneRenderer::PrepareItems(const SceneContents& scene, const QualityLevel& quality) {
  items_.clear();
  occluderRecords_.clear();
  occluderReach_.clear();
  for (Platform::Renderer* r : scene.renderers) {
    auto* filter = r->GetComponent<Platform::MeshFilter>();
    auto mesh = filter ? filter->SharedMesh() : nullptr;
    if (!mesh || mesh->subMeshes.empty()) continue;
    Item item;
    item.renderer = r;
    item.mesh = mesh;
    item.materials = r->SharedMaterials();
    item.model = ToGlm(r->transform().LocalToWorldMatrix());
    // The inverse transpose keeps normals perpendicular under uneven scale: with a scale of (2, 1,
    // 1), the normal (1, 1, 0) turns to (0.5, 1, 0), where the model matrix would give (2, 1, 0).
    item.normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    // A negative determinant means the model flips the winding of its triangles; DrawRecord then
    // swaps which side counts as the front.
    item.mirrored = glm::determinant(glm::mat3(item.model)) < 0;
    glm::vec3 lo = ToGlm(mesh->boundsMin), hi = ToGlm(mesh->boundsMax);
    item.centre = glm::vec3(item.model * glm::vec4((lo + hi) * 0.5f, 1));
    glm::vec3 scale(glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                    glm::length(glm::vec3(item.model[2])));
    // Using the largest scale keeps the sphere around the whole object at the price of some slack:
    // a cube of side 2 scaled by (1, 3, 1) gets 1.732 * 3, about 5.2.
    item.radius = glm::length(hi - lo) * 0.5f * std::max({scale.x, scale.y, scale.z});
    item.layer = r->gameObject().Layer();
    // One transparent material sends the whole object, solid sub-meshes included, to the blended
    // pass. Null entries are passed over.
    item.transparent = std::any_of(item.materials.begin(), item.materials.end(), [](auto& m) { return m && m->transparent; });
    item.casts = r->castShadows && !CarriedByCamera(r->transform());
    // Small solid objects darken the surfaces they stand on or lean against: their boxes.
    if (quality.ambientOcclusion && item.casts && !item.transparent && item.radius <= kMaxOccluderRadius &&
        item.radius > 0.01f && int(occluderReach_.size()) < kMaxOccluders) {
      glm::vec3 half = (hi - lo) * 0.5f * scale;
      // How far it darkens: the shaders' Occlusion computes it from the half extents alike.
      float reach = std::clamp(0.5f * (half.x + half.y + half.z), 0.15f, 0.8f);
      // The radius beyond which the box darkens nothing. A cube of side 0.5 has half extents of
      // 0.25, so its reach is 0.375 and this is 0.433 + 0.375, about 0.81.
      float outer = glm::length(half) + reach;
      // Taken before the push below, so it equals the row of this box in the occluder records. The
      // shader compares it with each listed occluder to keep an object from darkening itself.
      item.occluder = int(occluderReach_.size());
      occluderRecords_.insert(occluderRecords_.end(), {item.centre.x, item.centre.y, item.centre.z, outer});
      for (int a = 0; a < 3; ++a) {
        // The shader projects onto these axes and expects unit length; an axis scaled to zero
        // becomes a zero vector instead of a division by zero.
        glm::vec3 axis = scale[a] > 0 ? glm::vec3(item.model[a]) / scale[a] : glm::vec3(0);
        occluderRecords_.insert(occluderRecords_.end(), {axis.x, axis.y, axis.z, half[a]});
      }
      occluderReach_.push_back({item.centre, outer, 1});
    }
    items_.push_back(std::move(item));
  }
}

void SceneRenderer::PrepareLights(const SceneContents& scene, FrameStats& stats) {
  lightRecords_.clear();
  lightReach_.clear();
  directionalCount_ = 0;
  for (const Light* l : scene.lights) {
    if (l->intensity <= 0) continue;
    const auto& t = l->transform();
    glm::vec3 color = glm::vec3(Linear(l->color)) * l->intensity;
    glm::vec3 forward = glm::normalize(ToGlm(t.Forward()));
    if (l->type == LightType::Directional) {
      // Surplus directional lights are passed over rather than ending the loop, so point and spot
      // lights later in the list still count.
      if (directionalCount_ == Shaders::kMaxDirectional) continue;
      directionalDirection_[directionalCount_] = forward;
      directionalColor_[directionalCount_++] = color;
      continue;
    }
    if (l->range <= 0) continue;
    glm::vec3 position = ToGlm(t.Position());
    // spotAngle is the full cone in degrees. An angle of 60 gives a half angle of 30 and an edge
    // cosine of 0.866; the light is full within 80 percent of it, 24 degrees, cosine 0.914.
    float halfAngle = glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f);
    // Shadow slots are read after ShadowMaps::Render has run for this frame, which is why Draw
    // calls this method second.
    float slot = float(shadows_.SlotOf(l));
    // Sixteen floats are the four texels of one row in uLightData, in the order the fragment
    // shader fetches them. Each row needs its partner in lightReach_ at the same index.
    lightRecords_.insert(lightRecords_.end(), {position.x, position.y, position.z, float(int(l->type)),
                                               forward.x, forward.y, forward.z, std::cos(halfAngle),
                                               color.r, color.g, color.b, l->range,
                                               slot, std::cos(halfAngle * 0.8f), 0, 0});
    lightReach_.push_back({position, l->range, l->intensity});
  }
  stats.lights = int(lightReach_.size());
  stats.occluders = int(occluderReach_.size());
  clusters_.SetRecords(lightRecords_, lightReach_);
  occluders_.Set(occluderRecords_, occluderReach_);
}

void SceneRenderer::Draw(const SceneContents& scene, const std::vector<View>& views, const QualityLevel& quality,
                         FrameStats& stats) {
  auto start = std::chrono::steady_clock::now();
  // The shadow pass binds framebuffers and viewports of its own, so the caller's are noted here
  // and put back before the views.
  GLint target = 0, viewport[4] = {};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  glGetIntegerv(GL_VIEWPORT, viewport);
  // Planning comes before anything in the frame asks the cache for a material's texture, and is
  // repeated when the budget differs from the planned one.
  if (!texturesPlanned_ || TextureBudget(quality) != cache_.Budget()) PlanTextures(scene, quality);
  PrepareItems(scene, quality);
  std::vector<ShadowMaps::Caster> casters;
  for (const Item& item : items_)
    if (item.casts) casters.push_back({item.centre, item.radius, item.model, &cache_.MeshOf(item.mesh)});
  // Shadows are rendered once for all views, with the first view's position as the reference
  // point, or the origin when there are no views.
  shadows_.Render(scene.lights, views.empty() ? glm::vec3(0) : views.front().position, quality, casters, stats);
  PrepareLights(scene, stats);
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  for (const View& v : views) DrawView(scene, v, quality, stats);
  // Left on, the last view's scissor rectangle would clip whatever is drawn next.
  glDisable(GL_SCISSOR_TEST);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  stats.textureBytes = cache_.TextureBytes();
  stats.textureBudget = cache_.Budget();
  stats.mipLevelsDropped = cache_.LevelsDropped();
  stats.shadowBytes = shadows_.Bytes();
  stats.cpuMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void SceneRenderer::PlanTextures(const SceneContents& scene, const QualityLevel& quality) {
  std::vector<GpuCache::Picture> pictures;
  for (const Platform::Renderer* r : scene.renderers)
    for (const auto& material : r->SharedMaterials())
      if (material)
        for (int t = 0; t < 4; ++t)
          if (const auto& map = *MapsOf(*material)[t]) pictures.emplace_back(map.get(), kMapUses[t]);
  // Freed names may come back for other pictures: what the units hold is not known now.
  if (cache_.Plan(TextureBudget(quality), pictures, quality.name)) std::fill(std::begin(bound_), std::end(bound_), 0);
  // Stays set until ReplanTextures clears it; apart from that only a changed budget starts a new
  // plan, not a material that appears later.
  texturesPlanned_ = true;
}

// The uniform calls act on the program in use, so the caller must have made this one current.
void SceneRenderer::SetFrameUniforms(GlProgram& program, const SceneContents& scene, const View& view) {
  const Platform::RenderSettings defaults;
  const Platform::RenderSettings& rs = scene.settings ? *scene.settings : defaults;
  Uniform(program, "uViewProjection", view.projection * view.view);
  glUniform3fv(program.Uniform("uCameraPosition"), 1, glm::value_ptr(view.position));
  // Shifted by one to leave 0 for no fog; the shader's modes 1 to 3 thus depend on the order of
  // the enum.
  int fogMode = rs.fog ? int(rs.fogMode) + 1 : 0;
  glUniform1i(program.Uniform("uFogMode"), fogMode);
  glm::vec4 fog = Linear(rs.fogColor);
  fog.w = rs.fogDensity;
  glUniform4fv(program.Uniform("uFog"), 1, glm::value_ptr(fog));
  glUniform2f(program.Uniform("uFogRange"), rs.fogStartDistance, rs.fogEndDistance);
  glUniform1f(program.Uniform("uExposure"), rs.exposure);
  glm::vec3 ambient = glm::vec3(Linear(rs.ambientColor)) * rs.ambientIntensity;
  glUniform3fv(program.Uniform("uAmbient"), 1, glm::value_ptr(ambient));
}

void SceneRenderer::DrawView(const SceneContents& scene, const View& view, const QualityLevel& quality, FrameStats& stats) {
  // glClear ignores the viewport but obeys the scissor, so this keeps one view from wiping another
  // in the same target.
  glEnable(GL_SCISSOR_TEST);
  glViewport(view.x, view.y, view.width, view.height);
  glScissor(view.x, view.y, view.width, view.height);
  float exposure = scene.settings ? scene.settings->exposure : Platform::RenderSettings{}.exposure;
  glm::vec3 clear = Display(glm::vec3(Linear(view.clearColor)), exposure);
  glClearColor(clear.r, clear.g, clear.b, 1);
  // glClear also obeys the depth mask; with depth writes off, the old depths would remain.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  glm::mat4 viewProjection = view.projection * view.view;
  Frustum frustum(viewProjection);
  std::vector<Item*> opaque, transparent;
  for (Item& item : items_) {
    // The shift binds tighter than the &: with mask 5 (binary 101), layers 0 and 2 are drawn and
    // layer 1 is not.
    if (!(view.cullingMask >> item.layer & 1u) || !frustum.Sees(item.centre, item.radius)) continue;
    item.viewDistance = glm::length(item.centre - view.position);
    (item.transparent ? transparent : opaque).push_back(&item);
  }
  // Blending depends on order, so farther objects go first, judged by their centres.
  std::sort(transparent.begin(), transparent.end(), [](Item* a, Item* b) { return a->viewDistance > b->viewDistance; });
  stats.visibleObjects += int(opaque.size() + transparent.size());
  MakeBatches(opaque, true, opaqueBatches_);
  MakeBatches(transparent, false, transparentBatches_);
  // Near to far, cut-outs last: they have a program of their own.
  std::stable_sort(opaqueBatches_.begin(), opaqueBatches_.end(), [](auto& a, auto& b) {
    return std::pair(a.look->alphaCutoff > 0, a.distance) < std::pair(b.look->alphaCutoff > 0, b.distance);
  });
  // Records point into the batch vectors. Batches must therefore be in their final order before
  // WriteRecords, and stay untouched until the last record is drawn.
  batchRecords_.Clear();
  records_.clear();
  WriteRecords(opaqueBatches_);
  opaqueRecords_ = records_.size();
  solidRecords_ = 0;
  while (solidRecords_ < opaqueRecords_ && records_[solidRecords_].batch->look->alphaCutoff <= 0) ++solidRecords_;
  WriteRecords(transparentBatches_);
  batchRecords_.Upload();

  // The near and far planes of a perspective projection, read back from it.
  float a = view.projection[2][2], b = view.projection[3][2];
  // For GL's -1 to 1 depth range, with near 0.1 and far 100, a is about -1.002 and b about
  // -0.2002: b / (a - 1) gives 0.1 back and b / (a + 1) gives 100.
  float nearPlane = b / (a - 1), farPlane = b / (a + 1);
  clusters_.Build(view.view, view.projection, nearPlane, farPlane, quality.lightsPerCluster);
  stats.mostLightsInCluster = std::max(stats.mostLightsInCluster, clusters_.MostLightsInACluster());

  const bool full = quality.shadows || quality.ambientOcclusion;
  UseSurfaceProgram(full ? surface_ : plain_, scene, view, quality);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  // Matches neither 0 nor 1, so the first record sets both face states whatever GL held before.
  cullFace_ = clockwise_ = -1;
  for (size_t i = 0; i < records_.size(); ++i) {
    // True at the first cut-out, which may be record 0. Without cut-outs both counts are equal and
    // the program stays.
    if (i == solidRecords_ && i < opaqueRecords_) UseSurfaceProgram(full ? cutSurface_ : cutPlain_, scene, view, quality);
    // From the first transparent record on, surfaces still test against depth but no longer write
    // it, so they cannot hide one another.
    if (i == opaqueRecords_) {
      if (solidRecords_ < opaqueRecords_) UseSurfaceProgram(full ? surface_ : plain_, scene, view, quality);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    DrawRecord(records_[i], stats);
  }
  glActiveTexture(GL_TEXTURE0);
  // Set again because a view without transparent records never reached the branch that turns
  // blending on.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glEnable(GL_CULL_FACE);
  DrawParticles(scene, view, stats);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
}

void SceneRenderer::UseSurfaceProgram(GlProgram& program, const SceneContents& scene, const View& view,
                                      const QualityLevel& quality) {
  active_ = &program;
  glUseProgram(active_->Id());
  SetFrameUniforms(*active_, scene, view);
  const char* maps[4] = {"uTexture", "uNormalMap", "uRoughnessMap", "uEmissionMap"};
  for (int i = 0; i < 4; ++i) {
    glUniform1i(active_->Uniform(maps[i]), i);
    // Every unit holds a 2D texture, so no sampler ever reads an empty unit.
    glActiveTexture(GLenum(GL_TEXTURE0 + i));
    // bound_ is reset together with the real bindings; otherwise DrawRecord could skip a bind that
    // is needed after a change of program.
    glBindTexture(GL_TEXTURE_2D, bound_[i] = cache_.TextureOf(nullptr));
  }
  shadows_.Bind(*active_, kShadowUnit);
  clusters_.Bind(*active_, kClusterUnit, {view.x, view.y, view.width, view.height});
  occluders_.Bind(*active_, kOccluderUnit);
  // GLM indexes by column, so these four are the third row of the view matrix; the shader gets a
  // point's depth from them with one dot product.
  glUniform4f(active_->Uniform("uViewDepth"), view.view[0][2], view.view[1][2], view.view[2][2], view.view[3][2]);
  glUniform1i(active_->Uniform("uOcclusion"), quality.ambientOcclusion ? 1 : 0);
  glUniform1i(active_->Uniform("uDirectionalCount"), directionalCount_);
  // Both entries are sent whatever the count; the shader stops at uDirectionalCount and does not
  // read stale ones.
  glUniform3fv(active_->Uniform("uDirectionalDirection"), 2, glm::value_ptr(directionalDirection_[0]));
  glUniform3fv(active_->Uniform("uDirectionalColor"), 2, glm::value_ptr(directionalColor_[0]));
}

void SceneRenderer::MakeBatches(const std::vector<Item*>& items, bool merge, std::vector<Batch>& out) {
  static const Platform::Material fallback;
  out.clear();
  using Key = std::tuple<const GpuSubMesh*, bool, const void*, const void*, const void*, const void*, float, float, float,
                         float, float, float, float, float, bool, float>;
  // Holds positions rather than pointers, since out may reallocate as it grows. Colours and
  // emission are left out of the key because they travel per instance: ten crates differing only
  // in colour make one batch.
  std::map<Key, size_t> index;
  for (const Item* item : items) {
    const auto& subs = cache_.MeshOf(item->mesh);
    for (size_t i = 0; i < subs.size(); ++i) {
      // Sub-meshes beyond the material list reuse its last entry: two materials on four sub-meshes
      // give 0, 1, 1, 1. An empty list or a null entry gets the default material.
      const Platform::Material* m = item->materials.empty() ? &fallback
                                    : item->materials[std::min(i, item->materials.size() - 1)].get();
      if (!m) m = &fallback;
      Key key{&subs[i], item->mirrored, m->mainTexture.get(), m->normalMap.get(), m->roughnessMap.get(),
              m->emissionMap.get(), m->roughness, m->normalScale, m->uvScale.x, m->uvScale.y, m->uvOffset.x,
              m->uvOffset.y, m->uvRotation, m->worldTile, m->doubleSided, m->alphaCutoff};
      // Without merging, every sub-mesh counts as new and the iterator is never followed, which
      // preserves the back to front order.
      auto [at, added] = merge ? index.try_emplace(key, out.size()) : std::pair(index.end(), true);
      if (added) out.push_back({&subs[i], m, item->mirrored, item->viewDistance, {}});
      Batch& batch = added ? out.back() : out[at->second];
      batch.distance = std::min(batch.distance, item->viewDistance);
      batch.members.push_back({item, m});
    }
  }
}

void SceneRenderer::WriteRecords(const std::vector<Batch>& batches) {
  for (const Batch& batch : batches) {
    const Platform::Material& m = *batch.look;
    // KHR_texture_transform's order: scale, then rotate, then offset.
    float angle = glm::radians(m.uvRotation), c = std::cos(angle), s = std::sin(angle);
    int maps = (m.mainTexture ? 1 : 0) | (m.normalMap ? 2 : 0) | (m.roughnessMap ? 4 : 0) | (m.emissionMap ? 8 : 0);
    // Follows the Batch block's vec4s one by one. With a rotation of 90 degrees and a scale of (2,
    // 1) the first four are 0, 1, -2, 0, so u' = v and v' = -2u.
    const float header[Shaders::kBatchHeaderFloats] = {
        c * m.uvScale.x, s * m.uvScale.y, -s * m.uvScale.x, c * m.uvScale.y, m.uvOffset.x, m.uvOffset.y, m.worldTile,
        m.roughness, float(maps), m.normalScale, m.alphaCutoff, 0,
        batch.sub->meshCentre.x, batch.sub->meshCentre.y, batch.sub->meshCentre.z, 0,
        batch.sub->meshHalfSize.x, batch.sub->meshHalfSize.y, batch.sub->meshHalfSize.z, 0};
    // A batch too large for one block is split: 200 members become records of 96, 96 and 8, each
    // with its own copy of the header.
    for (size_t first = 0; first < batch.members.size(); first += Shaders::kMaxInstances) {
      Record record{batchRecords_.Begin(), int(std::min(batch.members.size() - first, size_t(Shaders::kMaxInstances))), &batch};
      batchRecords_.Add(header, Shaders::kBatchHeaderFloats);
      for (int k = 0; k < record.count; ++k) {
        const auto& [item, material] = batch.members[first + size_t(k)];
        const glm::mat3& n = item->normalMatrix;
        glm::vec4 color = Linear(material->color), glow = Linear(material->Emission());
        float own[Shaders::kInstanceFloats];
        std::memcpy(own, glm::value_ptr(item->model), 16 * sizeof(float));
        // Each normal column is padded to a vec4 for std140, and the first one's spare place
        // carries the occluder index.
        const float rest[20] = {n[0].x, n[0].y, n[0].z, float(item->occluder), n[1].x, n[1].y, n[1].z, 0,
                                n[2].x, n[2].y, n[2].z, 0, color.r, color.g, color.b, color.a,
                                glow.r, glow.g, glow.b, material->IsKeywordEnabled("_EMISSION_RIM") ? 1.0f : 0.0f};
        std::memcpy(own + 16, rest, sizeof rest);
        batchRecords_.Add(own, Shaders::kInstanceFloats);
      }
      records_.push_back(record);
    }
  }
}

void SceneRenderer::DrawRecord(const Record& record, FrameStats& stats) {
  const Batch& batch = *record.batch;
  const Platform::Material& m = *batch.look;
  batchRecords_.Bind(record.start);
  const auto textures = MapsOf(m);
  for (int t = 0; t < 4; ++t) {
    if (!*textures[t]) continue;  // unused maps keep whatever is bound: the shader skips them
    GLuint id = cache_.TextureOf(*textures[t], kMapUses[t]);
    if (bound_[t] == id) continue;  // drivers revalidate on every bind
    glActiveTexture(GLenum(GL_TEXTURE0 + t));
    glBindTexture(GL_TEXTURE_2D, id);
    bound_[t] = id;
  }
  // Face state is compared with what this view last set, so runs of similar records make no GL
  // calls here.
  int cull = m.doubleSided ? 0 : 1, clockwise = batch.mirrored ? 1 : 0;
  if (cull != cullFace_) cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
  if (clockwise != clockwise_) glFrontFace(clockwise ? GL_CW : GL_CCW);
  cullFace_ = cull, clockwise_ = clockwise;
  glBindVertexArray(batch.sub->vao);
  // gl_InstanceID starts at 0 in every draw; binding the record's own range above is what makes it
  // find the right instances.
  glDrawElementsInstanced(GL_TRIANGLES, batch.sub->indexCount, GL_UNSIGNED_INT, nullptr, record.count);
  ++stats.drawCalls;
  stats.triangles += int64_t(batch.sub->indexCount / 3) * record.count;
}

void SceneRenderer::DrawParticles(const SceneContents& scene, const View& view, FrameStats& stats) {
  instanceData_.clear();
  for (const Platform::ParticleSystem* ps : scene.particles)
    for (const auto& p : ps->Particles()) {
      // The share of life spent: age 1.5 of 6 gives 0.25, so a size going from 0.2 to 0.6 is now
      // 0.3.
      float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
      glm::vec4 c = Linear(Color::Lerp(ps->startColor, ps->endColor, t));
      float size = ps->startSize + (ps->endSize - ps->startSize) * t;
      instanceData_.insert(instanceData_.end(), {p.position.x, p.position.y, p.position.z, size, c.r, c.g, c.b, c.a});
    }
  auto count = GLsizei(instanceData_.size() / 8);
  if (count == 0) return;
  glUseProgram(particle_.Id());
  SetFrameUniforms(particle_, scene, view);
  glUniform3fv(particle_.Uniform("uCameraRight"), 1, glm::value_ptr(view.right));
  glUniform3fv(particle_.Uniform("uCameraUp"), 1, glm::value_ptr(view.up));
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Respecifying the store each time fits any count and keeps the buffer's name, so the vertex
  // array's pointers stay valid.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceData_.size() * sizeof(float)), instanceData_.data(), GL_STREAM_DRAW);
  glDisable(GL_CULL_FACE);
  // Colours are simply added, so particles need no sorting; the fragment shader has already
  // multiplied them by their opacity.
  glBlendFunc(GL_ONE, GL_ONE);
  glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, count);
  ++stats.drawCalls;
  stats.particles += count;
  stats.triangles += 2 * count;
  glEnable(GL_CULL_FACE);
  // The view's surface program becomes current again after the particle program.
  glUseProgram(active_->Id());
}

}  // namespace Engine
