#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Shaders.h"

namespace Engine {

using Platform::Color;
using Platform::Light;
using Platform::LightType;

namespace {

constexpr int kShadowSize = 1024;

glm::mat4 ToGlm(const Platform::Matrix4x4& m) {
  glm::mat4 out;
  std::memcpy(glm::value_ptr(out), m.m, sizeof m.m);
  return out;
}

glm::vec3 ToGlm(Platform::Vector3 v) { return {v.x, v.y, v.z}; }

float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
glm::vec4 Linear(Color c) { return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b), c.a}; }

// The shaders' ToneMap on the CPU, so a clear colour meets fog of the same colour exactly.
glm::vec3 Display(glm::vec3 c, float exposure) {
  const float knee = 0.6f;
  for (int i = 0; i < 3; ++i) {
    float v = std::max(c[i] * exposure, 0.0f);
    if (v > knee) v = knee + (1 - knee) * (1 - std::exp(-(v - knee) / (1 - knee)));
    c[i] = v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
  }
  return c;
}

glm::mat4 ViewOf(const Platform::Transform& t) { return ViewMatrix(t.Position(), t.Rotation()); }

struct Frustum {
  glm::vec4 planes[6];
  explicit Frustum(const glm::mat4& m) {
    glm::mat4 t = glm::transpose(m);
    for (int i = 0; i < 3; ++i) {
      planes[i * 2] = t[3] + t[i];
      planes[i * 2 + 1] = t[3] - t[i];
    }
    for (auto& p : planes) p /= glm::length(glm::vec3(p));
  }
  bool Sees(glm::vec3 centre, float radius) const {
    for (const auto& p : planes)
      if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
};

void Uniform(GlProgram& program, const char* name, const glm::mat4& m) {
  glUniformMatrix4fv(program.Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace

glm::mat4 ViewMatrix(Platform::Vector3 position, Platform::Quaternion q) {
  glm::mat4 world = glm::translate(glm::mat4(1), ToGlm(position)) * glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
  return glm::scale(glm::mat4(1), {1, 1, -1}) * glm::inverse(world);
}

SceneRenderer::~SceneRenderer() {
  for (auto& s : shadows_) {
    if (s.texture) glDeleteTextures(1, &s.texture);
    if (s.fbo) glDeleteFramebuffers(1, &s.fbo);
  }
  if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
  if (cornerBuffer_) glDeleteBuffers(1, &cornerBuffer_);
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

bool SceneRenderer::Init(bool gles, std::string& error) {
  std::string finish = Shaders::kFinish;
  if (!surface_.Build(gles, "surface", Shaders::kSurfaceVertex, finish + Shaders::kSurfaceFragment, error) ||
      !depth_.Build(gles, "shadow depth", Shaders::kDepthVertex, Shaders::kDepthFragment, error) ||
      !particle_.Build(gles, "particle", Shaders::kParticleVertex, finish + Shaders::kParticleFragment, error))
    return false;
  for (auto& s : shadows_) {
    glGenTextures(1, &s.texture);
    glBindTexture(GL_TEXTURE_2D, s.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &s.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.texture, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
  }
  glGenVertexArrays(1, &particleVao_);
  glBindVertexArray(particleVao_);
  const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  glGenBuffers(1, &cornerBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &instanceBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  for (GLuint a = 1; a <= 2; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<const void*>((a - 1) * 4 * sizeof(float)));
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

void SceneRenderer::PrepareItems(const SceneContents& scene) {
  items_.clear();
  for (Platform::Renderer* r : scene.renderers) {
    auto* filter = r->GetComponent<Platform::MeshFilter>();
    auto mesh = filter ? filter->SharedMesh() : nullptr;
    if (!mesh || mesh->subMeshes.empty()) continue;
    Item item;
    item.renderer = r;
    item.mesh = mesh;
    item.materials = r->SharedMaterials();
    item.model = ToGlm(r->transform().LocalToWorldMatrix());
    item.normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    item.mirrored = glm::determinant(glm::mat3(item.model)) < 0;
    glm::vec3 lo = ToGlm(mesh->boundsMin), hi = ToGlm(mesh->boundsMax);
    item.centre = glm::vec3(item.model * glm::vec4((lo + hi) * 0.5f, 1));
    float scale = std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                            glm::length(glm::vec3(item.model[2]))});
    item.radius = glm::length(hi - lo) * 0.5f * scale;
    item.layer = r->gameObject().Layer();
    items_.push_back(std::move(item));
  }
}

void SceneRenderer::Draw(const SceneContents& scene, const std::vector<View>& views, const QualityLevel& quality,
                         FrameStats& stats) {
  GLint target = 0, viewport[4] = {};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  glGetIntegerv(GL_VIEWPORT, viewport);
  PrepareItems(scene);
  RenderShadows(scene, quality, stats);
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  for (const View& v : views) DrawView(scene, v, quality, stats);
  glDisable(GL_SCISSOR_TEST);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void SceneRenderer::RenderShadows(const SceneContents& scene, const QualityLevel& quality, FrameStats& stats) {
  shadowCount_ = 0;
  if (!quality.shadows) return;
  glUseProgram(depth_.Id());
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  for (const Light* light : scene.lights) {
    if (shadowCount_ == Shaders::kMaxShadows) break;
    if (light->type != LightType::Spot || !light->shadows) continue;
    Shadow& s = shadows_[shadowCount_++];
    s.light = light;
    float fov = glm::radians(std::clamp(light->spotAngle, 1.0f, 170.0f));
    glm::mat4 lightViewProj = glm::perspective(fov, 1.0f, 0.05f, std::max(light->range, 0.1f)) * ViewOf(light->transform());
    s.matrix = glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f)) * lightViewProj;
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    Uniform(depth_, "uViewProjection", lightViewProj);
    Frustum frustum(lightViewProj);
    for (const Item& item : items_) {
      if (!item.renderer->castShadows || !frustum.Sees(item.centre, item.radius)) continue;
      Uniform(depth_, "uModel", item.model);
      for (const auto& sub : cache_.MeshOf(item.mesh)) {
        glBindVertexArray(sub.vao);
        glDrawElements(GL_TRIANGLES, sub.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
      }
    }
    ++stats.shadowMaps;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::SetFrameUniforms(GlProgram& program, const SceneContents& scene, const View& view) {
  const Platform::RenderSettings defaults;
  const Platform::RenderSettings& rs = scene.settings ? *scene.settings : defaults;
  Uniform(program, "uViewProjection", view.projection * view.view);
  glUniform3fv(program.Uniform("uCameraPosition"), 1, glm::value_ptr(view.position));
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
  glEnable(GL_SCISSOR_TEST);
  glViewport(view.x, view.y, view.width, view.height);
  glScissor(view.x, view.y, view.width, view.height);
  float exposure = scene.settings ? scene.settings->exposure : Platform::RenderSettings{}.exposure;
  glm::vec3 clear = Display(glm::vec3(Linear(view.clearColor)), exposure);
  glClearColor(clear.r, clear.g, clear.b, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  glm::mat4 viewProjection = view.projection * view.view;
  Frustum frustum(viewProjection);
  std::vector<Item*> opaque, transparent;
  for (Item& item : items_) {
    if (!(view.cullingMask >> item.layer & 1u) || !frustum.Sees(item.centre, item.radius)) continue;
    item.viewDistance = glm::length(item.centre - view.position);
    bool blended = std::any_of(item.materials.begin(), item.materials.end(), [](auto& m) { return m && m->transparent; });
    (blended ? transparent : opaque).push_back(&item);
  }
  std::sort(opaque.begin(), opaque.end(), [](Item* a, Item* b) { return a->viewDistance < b->viewDistance; });
  std::sort(transparent.begin(), transparent.end(), [](Item* a, Item* b) { return a->viewDistance > b->viewDistance; });
  stats.visibleObjects += int(opaque.size() + transparent.size());

  glUseProgram(surface_.Id());
  SetFrameUniforms(surface_, scene, view);
  glUniform1i(surface_.Uniform("uTexture"), 0);
  glUniform1i(surface_.Uniform("uShadow0"), 1);
  glUniform1i(surface_.Uniform("uShadow1"), 2);
  for (int i = 0; i < Shaders::kMaxShadows; ++i) {
    glActiveTexture(GLenum(GL_TEXTURE1 + i));
    glBindTexture(GL_TEXTURE_2D, shadows_[i].texture);
  }
  glm::mat4 shadowMatrices[2] = {shadows_[0].matrix, shadows_[1].matrix};
  glUniformMatrix4fv(surface_.Uniform("uShadowMatrix"), 2, GL_FALSE, glm::value_ptr(shadowMatrices[0]));
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  for (Item* item : opaque) DrawItem(*item, scene, quality, stats);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (Item* item : transparent) DrawItem(*item, scene, quality, stats);
  DrawParticles(scene, view, stats);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
}

void SceneRenderer::BindLights(const Item& item, const SceneContents& scene, int maxLights) {
  struct Candidate {
    const Light* light;
    float weight;
  };
  std::vector<Candidate> candidates;
  for (const Light* l : scene.lights) {
    if (l->intensity <= 0) continue;
    if (l->type == LightType::Directional) {
      candidates.push_back({l, 1e9f * l->intensity});
      continue;
    }
    float d = glm::length(ToGlm(l->transform().Position()) - item.centre);
    if (d > l->range + item.radius) continue;
    candidates.push_back({l, l->intensity / (1 + d * d)});
  }
  int count = std::min({int(candidates.size()), maxLights, Shaders::kMaxLights});
  std::partial_sort(candidates.begin(), candidates.begin() + count, candidates.end(),
                    [](const Candidate& a, const Candidate& b) { return a.weight > b.weight; });
  glm::vec4 position[8], direction[8], color[8], extra[8];
  for (int i = 0; i < count; ++i) {
    const Light& l = *candidates[size_t(i)].light;
    const auto& t = l.transform();
    position[i] = glm::vec4(ToGlm(t.Position()), float(int(l.type)));
    float halfAngle = glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f);
    direction[i] = glm::vec4(glm::normalize(ToGlm(t.Forward())), std::cos(halfAngle));
    color[i] = glm::vec4(glm::vec3(Linear(l.color)) * l.intensity, l.range);
    int shadow = -1;
    for (int s = 0; s < shadowCount_; ++s)
      if (shadows_[s].light == &l) shadow = s;
    extra[i] = {float(shadow), std::cos(halfAngle * 0.8f), 0, 0};
  }
  glUniform1i(surface_.Uniform("uLightCount"), count);
  if (count == 0) return;
  glUniform4fv(surface_.Uniform("uLightPosition"), count, glm::value_ptr(position[0]));
  glUniform4fv(surface_.Uniform("uLightDirection"), count, glm::value_ptr(direction[0]));
  glUniform4fv(surface_.Uniform("uLightColor"), count, glm::value_ptr(color[0]));
  glUniform4fv(surface_.Uniform("uLightExtra"), count, glm::value_ptr(extra[0]));
}

void SceneRenderer::DrawItem(const Item& item, const SceneContents& scene, const QualityLevel& quality, FrameStats& stats) {
  Uniform(surface_, "uModel", item.model);
  glUniformMatrix3fv(surface_.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(item.normalMatrix));
  glFrontFace(item.mirrored ? GL_CW : GL_CCW);
  BindLights(item, scene, quality.lightsPerObject);
  const auto& subs = cache_.MeshOf(item.mesh);
  static const Platform::Material fallback;
  for (size_t i = 0; i < subs.size(); ++i) {
    const Platform::Material* m = item.materials.empty() ? &fallback
                                  : item.materials[std::min(i, item.materials.size() - 1)].get();
    if (!m) m = &fallback;
    glUniform4fv(surface_.Uniform("uColor"), 1, glm::value_ptr(Linear(m->color)));
    glUniform3fv(surface_.Uniform("uEmission"), 1, glm::value_ptr(glm::vec3(Linear(m->Emission()))));
    glUniform1i(surface_.Uniform("uTextured"), m->mainTexture ? 1 : 0);
    glUniform1f(surface_.Uniform("uWorldTile"), m->worldTile);
    glBindTexture(GL_TEXTURE_2D, cache_.TextureOf(m->mainTexture));
    glBindVertexArray(subs[i].vao);
    glDrawElements(GL_TRIANGLES, subs[i].indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
  }
}

void SceneRenderer::DrawParticles(const SceneContents& scene, const View& view, FrameStats& stats) {
  instanceData_.clear();
  for (const Platform::ParticleSystem* ps : scene.particles)
    for (const auto& p : ps->Particles()) {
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
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceData_.size() * sizeof(float)), instanceData_.data(), GL_STREAM_DRAW);
  glDisable(GL_CULL_FACE);
  glBlendFunc(GL_ONE, GL_ONE);
  glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, count);
  ++stats.drawCalls;
  stats.particles += count;
  glEnable(GL_CULL_FACE);
  glUseProgram(surface_.Id());
}

}  // namespace Engine
