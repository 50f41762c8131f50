// The renderer's GLSL, written once for OpenGL 3.3 core and GLES 3.0 (GlProgram adds the
// version line). Lighting is computed in linear light; the result is exposed, tone-mapped
// and encoded to sRGB in the same pass. The tone curve leaves everything below its knee
// untouched and only rolls the highlights off: filmic curves with a toe crush exactly the
// dim values a dark level is made of.
#pragma once

namespace Engine::Shaders {

inline constexpr int kMaxLights = 8;
inline constexpr int kMaxShadows = 2;

inline const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform float uWorldTile;  // > 0: UVs projected from the world's axes, one repeat per this many metres
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  if (uWorldTile > 0.0) {
    // Project along the axis the surface faces most; -y keeps the top of the picture up.
    vec3 n = abs(vNormal);
    vec2 p = n.x > n.y && n.x > n.z ? vec2(world.z, -world.y) : (n.y > n.z ? world.xz : vec2(world.x, -world.y));
    vUv = p / uWorldTile;
  }
  gl_Position = uViewProjection * world;
}
)";

// Shared by surfaces and particles: fog, tone mapping and sRGB encoding.
inline const char* const kFinish = R"(
uniform vec3 uCameraPosition;
uniform int uFogMode;       // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec4 uFog;          // linear colour, density
uniform vec2 uFogRange;     // linear start and end
uniform float uExposure;
float FogAmount(vec3 world) {
  float d = distance(world, uCameraPosition);
  if (uFogMode == 1) return clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
  if (uFogMode == 2) return 1.0 - exp(-uFog.w * d);
  if (uFogMode == 3) return 1.0 - exp(-(uFog.w * d) * (uFog.w * d));
  return 0.0;
}
vec3 ToneMap(vec3 c) {
  const float knee = 0.6;
  c = max(c * uExposure, vec3(0.0));
  vec3 rolled = knee + (1.0 - knee) * (1.0 - exp(-(c - knee) / (1.0 - knee)));
  c = mix(c, rolled, step(vec3(knee), c));
  return mix(12.92 * c, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}
)";

inline const char* const kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
layout(location = 0) out vec4 outColor;
uniform vec4 uColor;        // linear
uniform vec3 uEmission;     // linear
uniform int uTextured;
uniform sampler2D uTexture;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPosition[8];   // xyz, w: 0 spot, 1 directional, 2 point
uniform vec4 uLightDirection[8];  // xyz forward, w: cosine of the cone's edge
uniform vec4 uLightColor[8];      // rgb times intensity, w: range
uniform vec4 uLightExtra[8];      // x: shadow map or -1, y: cosine where the cone is full
uniform sampler2DShadow uShadow0;
uniform sampler2DShadow uShadow1;
uniform mat4 uShadowMatrix[2];
float Shadow(int index, vec3 world, vec3 normal, vec3 toLight) {
  vec4 p = uShadowMatrix[index] * vec4(world + normal * 0.02, 1.0);
  p.xyz /= p.w;
  if (p.w <= 0.0 || any(lessThan(p.xyz, vec3(0.0))) || any(greaterThan(p.xyz, vec3(1.0)))) return 1.0;
  float bias = 0.0015 * (1.0 - 0.5 * max(dot(normal, toLight), 0.0));
  vec3 q = vec3(p.xy, p.z - bias);
  return index == 0 ? texture(uShadow0, q) : texture(uShadow1, q);
}
void main() {
  vec4 base = uColor;
  if (uTextured == 1) base *= texture(uTexture, vUv);
  vec3 n = normalize(vNormal);
  vec3 view = normalize(uCameraPosition - vWorld);
  vec3 light = uAmbient;
  for (int i = 0; i < 8; ++i) {
    if (i >= uLightCount) break;
    int type = int(uLightPosition[i].w + 0.5);
    vec3 toLight = type == 1 ? -uLightDirection[i].xyz : uLightPosition[i].xyz - vWorld;
    float d = length(toLight);
    vec3 l = toLight / max(d, 1e-4);
    float attenuation = 1.0;
    if (type != 1) {
      float r = d / max(uLightColor[i].w, 1e-4);
      float window = clamp(1.0 - r * r * r * r, 0.0, 1.0);
      attenuation = window * window / (1.0 + 25.0 * r * r);
    }
    if (type == 0) attenuation *= smoothstep(uLightDirection[i].w, uLightExtra[i].y, dot(-l, uLightDirection[i].xyz));
    if (attenuation <= 0.0) continue;
    float diffuse = max(dot(n, l), 0.0);
    float specular = diffuse > 0.0 ? 0.15 * pow(max(dot(n, normalize(l + view)), 0.0), 32.0) : 0.0;
    float shadow = uLightExtra[i].x >= 0.0 ? Shadow(int(uLightExtra[i].x + 0.5), vWorld, n, l) : 1.0;
    light += uLightColor[i].rgb * attenuation * shadow * (diffuse + specular);
  }
  vec3 c = base.rgb * light + uEmission;
  c = mix(c, uFog.rgb, FogAmount(vWorld));
  outColor = vec4(ToneMap(c), base.a);
}
)";

inline const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0); }
)";

inline const char* const kDepthFragment = R"(
void main() {}
)";

// Camera-facing quads, one instance per particle, soft round and added to what is behind.
inline const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vec3 world = aCentreSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aCentreSize.w;
  vCorner = aCorner * 2.0;
  vColor = aColor;
  vWorld = world;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
layout(location = 0) out vec4 outColor;
void main() {
  float falloff = clamp(1.0 - dot(vCorner, vCorner), 0.0, 1.0);
  float a = vColor.a * falloff * falloff * (1.0 - FogAmount(vWorld));
  outColor = vec4(ToneMap(vColor.rgb) * a, 1.0);
}
)";

}  // namespace Engine::Shaders
