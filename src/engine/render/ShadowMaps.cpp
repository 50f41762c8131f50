/*
 * Draws the scene's depth from the chosen lights and hands the results to the surface shader. Init
 * must succeed before anything is rendered or bound. Render forgets the previous assignments,
 * ranks the casting lights and notes in each map it fills which light it belongs to; SlotOf
 * searches those notes, so its answers hold until the next Render. Bind then passes on the
 * textures and the spot matrices. Render leaves its own framebuffer, viewport and disabled face
 * culling behind, so a view has to set these for itself.
 */
#include "engine/render/ShadowMaps.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/SceneRenderer.h"
#include "engine/render/Shaders.h"

namespace Engine {

using Platform::Light;
using Platform::LightType;

namespace {

// Acts on the texture bound to the target. Comparison mode makes a shader lookup return how lit a
// point is: 1 where its reference depth is at most the stored one. Only level 0 exists, so the
// default mipmapped minifying filter would leave the texture incomplete.
void DepthParameters(GLenum target) {
  glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(target, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
  glTexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(target, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
}

// Returns with the new framebuffer still bound, which Init relies on to attach the texture. Draw
// and read buffers are set to none because desktop GL 3.3 otherwise treats a framebuffer without
// colour as incomplete.
GLuint DepthOnlyFramebuffer() {
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  return fbo;
}

glm::vec3 ToGlm(Platform::Vector3 v) { return {v.x, v.y, v.z}; }

// The six faces in GL's cube map order, each looking along its axis with the up vector the
// cube map's face orientation expects.
const glm::vec3 kFaceAxis[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
// The Y faces take an up vector along Z: one along Y would be parallel to the view, and lookAt
// could not derive a sideways direction.
const glm::vec3 kFaceUp[6] = {{0, -1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {0, -1, 0}, {0, -1, 0}};

}  // namespace

ShadowMaps::~ShadowMaps() {
  // GL names can only be deleted while a context is current.
  if (!GlContextIsCurrent()) return;
  for (Map* list : {spots_, points_})
    for (int i = 0; i < 2; ++i) {
      if (list[i].texture) glDeleteTextures(1, &list[i].texture);
      if (list[i].fbo) glDeleteFramebuffers(1, &list[i].fbo);
    }
}

bool ShadowMaps::Init(bool gles, std::string& error) {
  if (!depth_.Build(gles, "shadow depth", Shaders::kDepthVertex, Shaders::kDepthFragment, error)) return false;
  for (Map& s : spots_) {
    glGenTextures(1, &s.texture);
    glBindTexture(GL_TEXTURE_2D, s.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSpotSize, kSpotSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    DepthParameters(GL_TEXTURE_2D);
    s.fbo = DepthOnlyFramebuffer();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.texture, 0);
  }
  for (Map& p : points_) {
    glGenTextures(1, &p.texture);
    glBindTexture(GL_TEXTURE_CUBE_MAP, p.texture);
    for (int f = 0; f < 6; ++f)
      glTexImage2D(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f), 0, GL_DEPTH_COMPONENT24, kCubeSize, kCubeSize, 0,
                   GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    DepthParameters(GL_TEXTURE_CUBE_MAP);
    // No face is attached yet; Render attaches the six in turn to this one framebuffer.
    p.fbo = DepthOnlyFramebuffer();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

// The depth program must already be in use, since the uniforms go to the current program. Casters
// are culled against this light's own frustum, not the camera's, so objects behind the viewer
// still cast into view.
void ShadowMaps::DrawCasters(const glm::mat4& viewProjection, const std::vector<Caster>& casters, FrameStats& stats) {
  glUniformMatrix4fv(depth_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  Frustum frustum(viewProjection);
  for (const Caster& c : casters) {
    if (!frustum.Sees(c.centre, c.radius)) continue;
    glUniformMatrix4fv(depth_.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(c.model));
    for (const auto& sub : *c.subMeshes) {
      glBindVertexArray(sub.vao);
      glDrawElements(GL_TRIANGLES, sub.indexCount, GL_UNSIGNED_INT, nullptr);
      ++stats.drawCalls;
    }
  }
}

void ShadowMaps::Render(const std::vector<Light*>& lights, glm::vec3 eye, const QualityLevel& quality,
                        const std::vector<Caster>& casters, FrameStats& stats) {
  // Cleared before the quality check, so that SlotOf gives -1 for every light once shadows are
  // switched off.
  for (Map* list : {spots_, points_})
    for (int i = 0; i < 2; ++i) list[i].light = nullptr;
  if (!quality.shadows) return;
  // The casting lights nearest the eye, spot and point apart.
  std::vector<std::pair<float, const Light*>> spots, points;
  for (const Light* l : lights) {
    if (!l->shadows || l->intensity <= 0 || l->type == LightType::Directional) continue;
    // Distance to the edge of the light's reach, negative inside it: a lamp 12 m away with range
    // 10 scores 2 and goes before one 5 m away with range 1, which scores 4.
    float d = glm::length(ToGlm(l->transform().Position()) - eye) - l->range;
    (l->type == LightType::Spot ? spots : points).push_back({d, l});
  }
  // A stable sort keeps equally distant lights in list order, so they do not trade maps while that
  // order holds.
  std::stable_sort(spots.begin(), spots.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::stable_sort(points.begin(), points.end(), [](auto& a, auto& b) { return a.first < b.first; });
  // The last term keeps the index inside the array: five spots at a quality allowing four still
  // get two maps.
  int spotCount = std::min({int(spots.size()), quality.spotShadows, kSpots});
  int pointCount = std::min({int(points.size()), quality.pointShadows, kPoints});
  if (spotCount <= 0 && pointCount <= 0) return;

  glUseProgram(depth_.Id());
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  // Both sides of a triangle block light, so a one-sided wall casts from behind too.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths away from the light, more on steep slopes, so that lit surfaces do not
  // shadow themselves.
  glPolygonOffset(2.0f, 4.0f);
  for (int i = 0; i < spotCount; ++i) {
    Map& s = spots_[i];
    const Light* light = s.light = spots[size_t(i)].second;
    // The angle is the whole cone in degrees; the clamp keeps the projection's tangent away from 0
    // and infinity.
    float fov = glm::radians(std::clamp(light->spotAngle, 1.0f, 170.0f));
    glm::mat4 lightViewProj = glm::perspective(fov, 1.0f, kNear, std::max(light->range, 0.1f)) *
                              ViewMatrix(light->transform().Position(), light->transform().Rotation());
    // Moves clip coordinates from -1..1 to the 0..1 of texture and depth lookups; only the shader
    // uses this form, the casters are drawn with the unscaled matrix.
    s.matrix = glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f)) * lightViewProj;
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    glViewport(0, 0, kSpotSize, kSpotSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawCasters(lightViewProj, casters, stats);
    ++stats.shadowMaps;
  }
  for (int i = 0; i < pointCount; ++i) {
    Map& p = points_[i];
    const Light* light = p.light = points[size_t(i)].second;
    glm::vec3 at = ToGlm(light->transform().Position());
    // PointShadow repeats this near plane and the 0.1 minimum for the far one; they must change
    // together.
    glm::mat4 projection = glm::perspective(glm::radians(90.0f), 1.0f, kNear, std::max(light->range, 0.1f));
    glBindFramebuffer(GL_FRAMEBUFFER, p.fbo);
    glViewport(0, 0, kCubeSize, kCubeSize);
    for (int f = 0; f < 6; ++f) {
      // Has to come before the clear, which only touches the attached face.
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f), p.texture, 0);
      glClear(GL_DEPTH_BUFFER_BIT);
      DrawCasters(projection * glm::lookAt(at, at + kFaceAxis[f], kFaceUp[f]), casters, stats);
    }
    ++stats.shadowMaps;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// The light must not be null, because an unused map holds null and would match. Cube maps follow
// the spots, so the second lamp has slot 3.
int ShadowMaps::SlotOf(const Light* light) const {
  for (int i = 0; i < kSpots; ++i)
    if (spots_[i].light == light) return i;
  for (int i = 0; i < kPoints; ++i)
    if (points_[i].light == light) return kSpots + i;
  return -1;
}

// The program must be in use. All four maps are bound even when unused, since samplers of
// different types may not share a unit; with firstUnit 4, spots take 4 and 5, cubes 6 and 7.
void ShadowMaps::Bind(GlProgram& program, int firstUnit) {
  const char* spotNames[kSpots] = {"uSpotShadow0", "uSpotShadow1"};
  const char* pointNames[kPoints] = {"uPointShadow0", "uPointShadow1"};
  glm::mat4 matrices[kSpots];
  for (int i = 0; i < kSpots; ++i) {
    glActiveTexture(GLenum(GL_TEXTURE0 + firstUnit + i));
    glBindTexture(GL_TEXTURE_2D, spots_[i].texture);
    glUniform1i(program.Uniform(spotNames[i]), firstUnit + i);
    matrices[i] = spots_[i].matrix;
  }
  for (int i = 0; i < kPoints; ++i) {
    glActiveTexture(GLenum(GL_TEXTURE0 + firstUnit + kSpots + i));
    glBindTexture(GL_TEXTURE_CUBE_MAP, points_[i].texture);
    glUniform1i(program.Uniform(pointNames[i]), firstUnit + kSpots + i);
  }
  // Later texture binds would otherwise replace the last cube map.
  glActiveTexture(GL_TEXTURE0);
  glUniformMatrix4fv(program.Uniform("uSpotMatrix"), kSpots, GL_FALSE, glm::value_ptr(matrices[0]));
}

}  // namespace Engine
