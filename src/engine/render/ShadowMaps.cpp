/*
 * Picks the spot and point lights that get shadow maps, and redraws the depth pictures that have
 * gone out of date. Render ranks the lights, Place gives them maps, and Look works out each face's
 * matrix and fingerprint. DrawMaps then has Plan list the passes, WriteCasters fill one shared
 * caster buffer, and DrawPass draw from it. In a map, `light` is who it serves this frame and
 * `drawn` whose picture it holds; most decisions compare the two. Init must succeed with a GL
 * context current before Render, and SlotOf and Bind report what the last Render left.
 */
#include "engine/render/ShadowMaps.h"

#include <algorithm>
#include <tuple>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/SceneRenderer.h"
#include "engine/render/Shaders.h"

namespace Engine {

using Platform::Light;
using Platform::LightType;

namespace {

// Compare mode makes a shader's lookup return the result of testing its reference depth against
// the stored one, so a point no farther than the stored depth counts as lit. Linear filtering then
// blends neighbouring results and softens the edge.
void DepthParameters(GLenum target) {
  glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(target, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
  glTexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(target, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
}

// Returns with the new framebuffer still bound, which Allocate relies on when it attaches a spot
// map's texture straight afterwards.
GLuint DepthOnlyFramebuffer() {
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  GLenum none = GL_NONE;
  // There is no colour attachment, and some GL versions call a framebuffer incomplete if its draw
  // or read buffer names a missing one.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  return fbo;
}

glm::vec3 ToGlm(Platform::Vector3 v) { return {v.x, v.y, v.z}; }

// The six faces in GL's cube map order, each looking along its axis with the up vector the
// cube map's face orientation expects.
const glm::vec3 kFaceAxis[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
const glm::vec3 kFaceUp[6] = {{0, -1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {0, -1, 0}, {0, -1, 0}};

// A cheap fingerprint of what a light's picture shows: the light's pose and reach, and the
// pose of every caster within that reach.
class Signature {
 public:
  // FNV-1a over the raw bytes. The result depends on order, so the same casters listed in another
  // order give another value, which costs a redraw but not a wrong picture.
  void Add(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
  }
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

// A face's fingerprint: the light's pose and reach, and the pose of every caster it sees.
uint64_t SignatureOf(const Light& light, const glm::mat4& viewProjection, const std::vector<ShadowMaps::Caster>& casters) {
  Signature s;
  glm::vec3 at = ToGlm(light.transform().Position());
  Platform::Quaternion q = light.transform().Rotation();
  float shape[6] = {light.range, light.spotAngle, q.x, q.y, q.z, q.w};
  s.Add(&at, sizeof at);
  s.Add(shape, sizeof shape);
  Frustum frustum(viewProjection);
  for (const auto& c : casters) {
    // A caster out of view adds nothing, so its movement there leaves the value alone. One that
    // enters or leaves the view changes which bytes are hashed, and so changes the value.
    if (!frustum.Sees(c.centre, c.radius)) continue;
    // The list's address stands for the mesh, so exchanging one mesh for another at the same pose
    // still changes the value.
    s.Add(&c.subMeshes, sizeof c.subMeshes);
    s.Add(&c.model, sizeof c.model);
  }
  return s.Value();
}

GLuint EmptyDepth(GLenum target) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(target, id);
  // A cube map is complete only when all six faces exist at the same size, so each gets its single
  // texel.
  GLenum faces = target == GL_TEXTURE_CUBE_MAP ? 6 : 1;
  for (GLenum f = 0; f < faces; ++f)
    glTexImage2D(target == GL_TEXTURE_CUBE_MAP ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + f : target, 0, GL_DEPTH_COMPONENT24, 1, 1,
                 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  DepthParameters(target);
  return id;
}

}  // namespace

ShadowMaps::~ShadowMaps() {
  // GL names can be deleted only while a context is current; without one they are left alone.
  if (!GlContextIsCurrent()) return;
  for (Map* list : {spots_, points_})
    for (int i = 0; i < 2; ++i) Free(list[i]);
  if (empty2d_) glDeleteTextures(1, &empty2d_);
  if (emptyCube_) glDeleteTextures(1, &emptyCube_);
}

bool ShadowMaps::Init(bool gles, std::string& error) {
  // Gives the shader's caster array the same limit at which WriteCasters splits its records; the
  // two must agree.
  std::string defines = Platform::Concat("#define MAX_CASTERS ", Shaders::kMaxCasters, "\n");
  if (!depth_.Build(gles, "shadow depth", defines + Shaders::kDepthVertex, Shaders::kDepthFragment, error)) return false;
  depth_.BindBlock("Casters", Shaders::kCasterBinding);
  casterRecords_.Init(Shaders::kCasterBlockBytes, Shaders::kCasterBinding);
  // Samplers of both kinds read something valid where a quality level has no maps.
  empty2d_ = EmptyDepth(GL_TEXTURE_2D);
  emptyCube_ = EmptyDepth(GL_TEXTURE_CUBE_MAP);
  return true;
}

void ShadowMaps::Allocate(Map& map, bool cube) {
  glGenTextures(1, &map.texture);
  if (cube) {
    glBindTexture(GL_TEXTURE_CUBE_MAP, map.texture);
    for (int f = 0; f < 6; ++f)
      glTexImage2D(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f), 0, GL_DEPTH_COMPONENT24, kCubeSize, kCubeSize, 0,
                   GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    DepthParameters(GL_TEXTURE_CUBE_MAP);
    // No face is attached here: the one framebuffer serves all six, and DrawPass attaches the face
    // it is about to draw.
    map.fbo = DepthOnlyFramebuffer();
  } else {
    glBindTexture(GL_TEXTURE_2D, map.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSpotSize, kSpotSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    DepthParameters(GL_TEXTURE_2D);
    map.fbo = DepthOnlyFramebuffer();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.texture, 0);
  }
}

// Does nothing harmful to a map that was never allocated. The reset also clears `drawn`, so a map
// brought back by a higher quality level is drawn whole.
void ShadowMaps::Free(Map& map) {
  if (map.texture) glDeleteTextures(1, &map.texture);
  if (map.fbo) glDeleteFramebuffers(1, &map.fbo);
  map = {};
}

// Counts four bytes a texel. A spot map is 1024 x 1024 x 4, or 4 MiB, and a cube map 512 x 512 x 4
// x 6, or 6 MiB, so all four together come to 20 MiB.
size_t ShadowMaps::Bytes() const {
  size_t bytes = 0;
  for (const Map& s : spots_)
    if (s.texture) bytes += size_t(kSpotSize) * kSpotSize * 4;
  for (const Map& p : points_)
    if (p.texture) bytes += size_t(kCubeSize) * kCubeSize * 4 * 6;
  return bytes;
}

// Writes the matrices of the casters this pass sees, grouped by sub-mesh, and notes the range of
// records they make. A full record is closed and another begun: were the limit 64, 150 visible
// casters would give records of 64, 64 and 22.
void ShadowMaps::WriteCasters(Pass& pass) {
  Frustum frustum(pass.viewProjection);
  pass.firstRecord = records_.size();
  for (const auto& [sub, casters] : castersOf_) {
    Record record{0, 0, sub};
    for (const Caster* c : casters) {
      if (!frustum.Sees(c->centre, c->radius)) continue;
      // The start is taken only when a record gets its first caster, so a sub-mesh nobody sees
      // leaves no record.
      if (record.count == 0) record.start = casterRecords_.Begin();
      casterRecords_.Add(glm::value_ptr(c->model), 16);
      if (++record.count < Shaders::kMaxCasters) continue;
      records_.push_back(record);
      record.count = 0;
    }
    if (record.count > 0) records_.push_back(record);
  }
  pass.endRecord = records_.size();
}

void ShadowMaps::DrawPass(const Pass& pass, FrameStats& stats) {
  Map& map = *pass.map;
  glBindFramebuffer(GL_FRAMEBUFFER, map.fbo);
  if (pass.face >= 0) {
    glViewport(0, 0, kCubeSize, kCubeSize);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + pass.face),
                           map.texture, 0);
  } else {
    glViewport(0, 0, kSpotSize, kSpotSize);
  }
  // The clear happens even for a pass without records; that is how the shadow of a caster that has
  // left the view disappears.
  glClear(GL_DEPTH_BUFFER_BIT);
  glUniformMatrix4fv(depth_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
  for (size_t i = pass.firstRecord; i < pass.endRecord; ++i) {
    const Record& r = records_[i];
    casterRecords_.Bind(r.start);
    glBindVertexArray(r.sub->vao);
    glDrawElementsInstanced(GL_TRIANGLES, r.sub->indexCount, GL_UNSIGNED_INT, nullptr, r.count);
    ++stats.drawCalls;
    // Each instance repeats the whole sub-mesh: 36 indices drawn for 10 casters count as 120
    // triangles.
    stats.triangles += int64_t(r.sub->indexCount / 3) * r.count;
  }
}

void ShadowMaps::DrawMaps(const std::vector<std::pair<Map*, bool>>& maps, const std::vector<Caster>& casters,
                          FrameStats& stats) {
  // Holds pointers into `casters` and their sub-meshes, so it is rebuilt on each call and must not
  // be read after those are gone. Grouping by sub-mesh lets casters that share one be drawn as
  // instances.
  castersOf_.clear();
  for (const Caster& c : casters)
    for (const GpuSubMesh& sub : *c.subMeshes) castersOf_[&sub].push_back(&c);
  passes_.clear();
  for (auto [map, cube] : maps) Plan(*map, cube);
  // Every pass's casters go up in one buffer before the first is drawn.
  casterRecords_.Clear();
  records_.clear();
  // Must follow Plan, which creates the passes, and precede Upload, since DrawPass reads only what
  // has been uploaded.
  for (Pass& pass : passes_) WriteCasters(pass);
  casterRecords_.Upload();
  glUseProgram(depth_.Id());
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  // Both sides of a triangle block light, so open or thin meshes cast whichever way they face.
  // Culling stays off afterwards, and so do the program, viewport and framebuffer set here; later
  // drawing must set its own.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths away from the light, more on steep slopes, so that a lit surface does not
  // shadow itself through rounding.
  glPolygonOffset(2.0f, 4.0f);
  for (const Pass& pass : passes_) DrawPass(pass, stats);
  glDisable(GL_POLYGON_OFFSET_FILL);
  stats.shadowRedraws += int(maps.size());
}

// Lights that keep a map keep it; the others take the maps left free.
void ShadowMaps::Place(Map* maps, int count, const Candidates& nearest) {
  // Needs no more candidates than `count`, which Render ensures by trimming the lists; otherwise
  // the search for a free map below could run off the end. With pictures of A and B held and C and
  // B nearest, B keeps its map and C takes A's.
  Candidates waiting;
  for (int i = 0; i < count; ++i) maps[i].light = nullptr;
  for (const auto& candidate : nearest) {
    // Not a structured binding: the web build's clang 14 cannot capture one in a lambda.
    const Light* light = candidate.second;
    // Matches on `drawn`, not on last frame's `light`, so a light that dropped out and came back
    // finds its old picture if nobody has drawn over it. `drawn` is only compared, never
    // dereferenced, as its light may no longer exist.
    Map* own = std::find_if(maps, maps + count, [&](const Map& m) { return m.drawn == light; });
    if (own != maps + count) own->light = light, own->distance = candidate.first;
    else waiting.push_back(candidate);
  }
  for (auto [distance, light] : waiting) {
    Map* free = std::find_if(maps, maps + count, [](const Map& m) { return m.light == nullptr; });
    free->light = light;
    free->distance = distance;
  }
}

bool ShadowMaps::Look(Map& map, bool cube, const std::vector<Caster>& casters) {
  const Light& light = *map.light;
  glm::vec3 at = ToGlm(light.transform().Position());
  if (cube) {
    // Six square views of 90 degrees meet edge to edge and cover every direction. The floor of 0.1
    // keeps the far plane beyond kNear even for a light with no range.
    glm::mat4 projection = glm::perspective(glm::radians(90.0f), 1.0f, kNear, std::max(light.range, 0.1f));
    for (int f = 0; f < 6; ++f) map.faces[f].viewProjection = projection * glm::lookAt(at, at + kFaceAxis[f], kFaceUp[f]);
  } else {
    // A perspective matrix breaks down at 0 and 180 degrees, so the angle is kept well inside
    // them.
    float fov = glm::radians(std::clamp(light.spotAngle, 1.0f, 170.0f));
    map.faces[0].viewProjection = glm::perspective(fov, 1.0f, kNear, std::max(light.range, 0.1f)) *
                                  ViewMatrix(light.transform().Position(), light.transform().Rotation());
  }
  bool stale = map.drawn != map.light;
  // Goes through all the faces even once one is stale, because Plan needs a current `seen` for
  // each.
  for (int f = 0; f < (cube ? 6 : 1); ++f) {
    Face& face = map.faces[f];
    face.seen = SignatureOf(light, face.viewProjection, casters);
    stale = stale || face.seen != face.drawn;
  }
  return stale;
}

void ShadowMaps::Plan(Map& map, bool cube) {
  if (!map.texture) Allocate(map, cube);
  // Must be read before `drawn` is updated below. Another light's picture is no use on any face,
  // even where fingerprints happen to agree.
  bool whole = map.drawn != map.light;
  for (int f = 0; f < (cube ? 6 : 1); ++f) {
    Face& face = map.faces[f];
    if (!whole && face.seen == face.drawn) continue;
    passes_.push_back({&map, cube ? f : -1, face.viewProjection});
    face.drawn = face.seen;
  }
  // Takes clip coordinates from -1..1 to the 0..1 of texture and depth: -1 x 0.5 + 0.5 = 0, and 1
  // gives 1. It is set only when the map is drawn, so a map waiting for its refresh keeps the
  // matrix its picture was made with.
  if (!cube)
    map.matrix = glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f)) * map.faces[0].viewProjection;
  map.drawn = map.light;
  map.drawnAt = frame_;
}

void ShadowMaps::Render(const std::vector<Light*>& lights, glm::vec3 eye, const QualityLevel& quality,
                        const std::vector<Caster>& casters, FrameStats& stats) {
  int spotCount = quality.shadows ? std::clamp(quality.spotShadows, 0, kSpots) : 0;
  int pointCount = quality.shadows ? std::clamp(quality.pointShadows, 0, kPoints) : 0;
  for (int i = spotCount; i < kSpots; ++i) Free(spots_[i]);
  for (int i = pointCount; i < kPoints; ++i) Free(points_[i]);
  // The casting lights nearest the eye, spot and point apart.
  Candidates spots, points;
  for (const Light* l : lights) {
    if (!l->shadows || l->intensity <= 0 || l->type == LightType::Directional) continue;
    // Distance to the edge of the light's reach: 12 away with a range of 10 gives 2, and an eye
    // inside the reach gives 0. Ties keep the order of `lights`, as the sort is stable.
    float d = std::max(glm::length(ToGlm(l->transform().Position()) - eye) - l->range, 0.0f);
    (l->type == LightType::Spot ? spots : points).push_back({d, l});
  }
  for (Candidates* list : {&spots, &points}) {
    std::stable_sort(list->begin(), list->end(), [](auto& a, auto& b) { return a.first < b.first; });
    list->resize(std::min(list->size(), size_t(list == &spots ? spotCount : pointCount)));
  }
  Place(spots_, spotCount, spots);
  Place(points_, pointCount, points);

  std::vector<std::pair<Map*, bool>> stale;  // and whether it is a cube map
  for (int i = 0; i < spotCount + pointCount; ++i) {
    bool cube = i >= spotCount;
    Map& map = cube ? points_[i - spotCount] : spots_[i];
    if (map.light && Look(map, cube, casters)) stale.push_back({&map, cube});
  }
  // Another light's picture first, then the picture drawn longest ago, so no map waits for ever.
  auto order = [](const Map& m) { return std::tuple(m.drawn == m.light, m.drawnAt, m.distance); };
  // False sorts before true. If X holds another light's picture, and Y and Z hold their own from
  // frames 7 and 3, the order is X, Z, Y.
  std::stable_sort(stale.begin(), stale.end(), [&](auto& a, auto& b) { return order(*a.first) < order(*b.first); });
  ++frame_;
  // At least one stale map is drawn each frame, even if the quality level says 0.
  size_t refreshes = std::min(stale.size(), size_t(std::max(quality.shadowRefreshes, 1)));
  if (refreshes > 0) DrawMaps({stale.begin(), stale.begin() + long(refreshes)}, casters, stats);
  // Left for a later frame: a picture of the same light is only a little late, another's is wrong.
  for (size_t i = refreshes; i < stale.size(); ++i) {
    Map& map = *stale[i].first;
    // With `light` cleared, SlotOf no longer finds this map for the waiting light. `drawn` stays,
    // so the picture's own light can still reclaim it.
    if (map.drawn != map.light) map.light = nullptr;
  }
  for (Map* list : {spots_, points_})
    for (int i = 0; i < 2; ++i) stats.shadowMaps += list[i].light ? 1 : 0;
}

// Spot maps come first, so a light in the second cube map gets 2 + 1 = 3. The light must not be
// null, since an unused map's null `light` would match it.
int ShadowMaps::SlotOf(const Light* light) const {
  for (int i = 0; i < kSpots; ++i)
    if (spots_[i].light == light) return i;
  for (int i = 0; i < kPoints; ++i)
    if (points_[i].light == light) return kSpots + i;
  return -1;
}

// The program must be in use, as glUniform calls act on the current one. With firstUnit 8, the
// spot maps take units 8 and 9 and the cube maps 10 and 11.
void ShadowMaps::Bind(GlProgram& program, int firstUnit) {
  const char* spotNames[kSpots] = {"uSpotShadow0", "uSpotShadow1"};
  const char* pointNames[kPoints] = {"uPointShadow0", "uPointShadow1"};
  glm::mat4 matrices[kSpots];
  for (int i = 0; i < kSpots; ++i) {
    glActiveTexture(GLenum(GL_TEXTURE0 + firstUnit + i));
    glBindTexture(GL_TEXTURE_2D, spots_[i].texture ? spots_[i].texture : empty2d_);
    glUniform1i(program.Uniform(spotNames[i]), firstUnit + i);
    matrices[i] = spots_[i].matrix;
  }
  for (int i = 0; i < kPoints; ++i) {
    glActiveTexture(GLenum(GL_TEXTURE0 + firstUnit + kSpots + i));
    glBindTexture(GL_TEXTURE_CUBE_MAP, points_[i].texture ? points_[i].texture : emptyCube_);
    glUniform1i(program.Uniform(pointNames[i]), firstUnit + kSpots + i);
  }
  // Back to unit 0, so that a later texture bind does not replace the last cube map.
  glActiveTexture(GL_TEXTURE0);
  glUniformMatrix4fv(program.Uniform("uSpotMatrix"), kSpots, GL_FALSE, glm::value_ptr(matrices[0]));
}

}  // namespace Engine
