// The renderer's GLSL, written once for OpenGL 3.3 core and GLES 3.0 (GlProgram adds the
// version line). Lighting is computed in linear light; the result is exposed, tone-mapped
// and encoded to sRGB in the same pass. The tone curve leaves everything below its knee
// untouched and only rolls the highlights off: filmic curves with a toe crush exactly the
// dim values a dark level is made of.
#pragma once

namespace Engine::Shaders {

// The number is also written out by hand: the fragment shader's two uniform arrays and its loop
// bound, the arrays in SceneRenderer and the count of 2 in UseSurfaceProgram's uniform calls.
// Raising it here alone would let PrepareLights write past the end of its arrays. Further
// directional lights in the scene are ignored in list order, so with three lit ones the third adds
// nothing.
inline constexpr int kMaxDirectional = 2;

// Objects drawn at once by one instanced draw call: one record of the Batch block, which
// holds what the objects of a draw share (the material's maps and numbers) and what each
// has of its own (its place, colour, glow and occluder). The block keeps under the 16 KiB
// every GLES 3.0 device offers.
inline constexpr int kMaxInstances = 96;
// In order: the UV matrix, the surface numbers, the maps with normal scale and cutoff, then the
// mesh box's centre and half size. WriteRecords fills an array of exactly this length. Under
// std140 the header takes 80 bytes and uInstances starts right behind it without padding, because
// everything in the block is a multiple of a vec4. A new shared value should use a spare component
// or add a whole vec4, in both the block and the array.
inline constexpr int kBatchHeaderFloats = 20;   // five vec4
// That is 16 + 12 + 4 + 4 floats, or 144 bytes per object. The normal matrix takes three vec4
// instead of a mat3 of nine floats, since std140 pads each column to 16 bytes anyway; the spare w
// of the first column holds the occluder index. WriteRecords copies the model into the first 16
// floats and the other 20 behind it, so the Instance struct, this count and that code have to
// change together.
inline constexpr int kInstanceFloats = 36;      // mat4, three vec4 of the normal matrix, colour, glow
// Worked out: 20 + 96 * 36 = 3476 floats, times 4 bytes each = 13904 bytes, against the limit of
// 16384. With the present header and instance sizes, 113 instances would be the most that fit;
// growing either part lowers that number. The shader declares the full array whatever a draw
// holds, so a record with few instances still has to leave a buffer range of this size behind its
// start.
inline constexpr int kBatchBlockBytes = (kBatchHeaderFloats + kMaxInstances * kInstanceFloats) * 4;
// Shadow casters drawn at once: the Casters block, one model matrix each.
inline constexpr int kMaxCasters = 128;
// A mat4 is 16 floats of 4 bytes, 64 bytes, and std140 packs an array of them without gaps, so 128
// casters take 8192 bytes. That is half of the 16 KiB limit named above. MAX_CASTERS in the depth
// shader stands for the same count as kMaxCasters; if the two differed, the block the shader
// declares and the size computed here would no longer match.
inline constexpr int kCasterBlockBytes = kMaxCasters * 64;
// Binding points belong to the context and not to a program, so the two blocks use different
// numbers and binding one record range does not replace the other. The batch number is used twice
// in SceneRenderer::Init: to attach the Batch block of the four surface programs, and to tell the
// uniform records where to bind. Both must get the same value, or the shaders would read another
// buffer or none.
inline constexpr unsigned kBatchBinding = 0, kCasterBinding = 1;

// Takes an instance's data from the Batch block by gl_InstanceID and passes it on flat, so the
// fragment shader needs no access to the block. The lengths of the model's columns are its scale,
// which turns box distances into metres for the rim light. With a world tile, UVs come from world
// position: on a wall facing along x with tile 2, the point z = 3, y = 1 gets (1.5, -0.5). The
// material's UV matrix and offset still apply after that. The normal leaves here without being
// normalized; the fragment shader does it after interpolation.
inline const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aTangent;
struct Instance {
  mat4 model;
  vec4 normal0, normal1, normal2;  // the normal matrix's columns; normal0.w its own occluder or -1
  vec4 color;                      // linear
  vec4 emission;                   // linear; w 1 where it lights only the rim
};
layout(std140) uniform Batch {
  vec4 uUvMatrix;    // the material's scale and rotation: u' = x u + y v, v' = z u + w v
  vec4 uSurface;     // uv offset; world tile (> 0: UVs projected from the world's axes, one
                     // repeat per this many metres); roughness
  vec4 uMapsAndBend; // x the maps present (1 albedo, 2 normal, 4 roughness, 8 emission), y normal scale,
                     // z the alpha below which a cut-out is not drawn
  vec4 uMeshCentre;  // xyz: the centre of the box around the whole mesh
  vec4 uMeshHalf;    // xyz: that box's half size
  Instance uInstances[MAX_INSTANCES];
};
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vTangent;
out vec2 vUv;
flat out vec4 vColor;
flat out vec4 vEmission;
flat out ivec2 vMapsSelf;           // the maps present, its own occluder
flat out vec3 vRoughnessBend;       // roughness, normal scale, alpha cutoff
out vec3 vFromCentre;               // metres from the mesh's box's centre, along its axes
flat out vec3 vHalfSize;            // the box's half size in metres
void main() {
  Instance own = uInstances[gl_InstanceID];
  vec4 world = own.model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(own.normal0.xyz, own.normal1.xyz, own.normal2.xyz) * aNormal;
  vTangent = vec4(mat3(own.model) * aTangent.xyz, aTangent.w);
  vColor = own.color;
  vEmission = own.emission;
  vMapsSelf = ivec2(int(uMapsAndBend.x + 0.5), int(floor(own.normal0.w + 0.5)));
  vRoughnessBend = vec3(uSurface.w, uMapsAndBend.y, uMapsAndBend.z);
  vec3 scale = vec3(length(own.model[0].xyz), length(own.model[1].xyz), length(own.model[2].xyz));
  vFromCentre = (aPosition - uMeshCentre.xyz) * scale;
  vHalfSize = uMeshHalf.xyz * scale;
  float worldTile = uSurface.z;
  vec2 uv = aUv;
  if (worldTile > 0.0) {
    // Project along the axis the surface faces most; -y keeps the top of the picture up.
    vec3 n = abs(vNormal);
    bool alongX = n.x > n.y && n.x > n.z, alongY = !alongX && n.y > n.z;
    vec2 p = alongX ? vec2(world.z, -world.y) : (alongY ? world.xz : vec2(world.x, -world.y));
    uv = p / worldTile;
    // The tangent frame of that projection: u's direction, and the picture's up.
    vec3 t = alongX ? vec3(0.0, 0.0, 1.0) : vec3(1.0, 0.0, 0.0);
    vec3 up = alongY ? vec3(0.0, 0.0, -1.0) : vec3(0.0, 1.0, 0.0);
    vTangent = vec4(t, dot(cross(vNormal, t), up) < 0.0 ? -1.0 : 1.0);
  }
  vUv = vec2(dot(uUvMatrix.xy, uv), dot(uUvMatrix.zw, uv)) + uSurface.xy;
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

// Clustered forward shading: the fragment finds its cluster (screen tile and depth slice)
// and walks that cluster's list of lights (see LightClusters), then its world cell's list of
// occluders (see OccluderGrid). Directional lights reach everywhere and come as uniforms.
// TILES_X, TILES_Y, SLICES, ITEMS_WIDTH and the OCCLUDER_ sizes are defined by the renderer; PLAIN leaves shadows and occlusion out (quality levels
// without either: a phone's Low), so the driver compiles a smaller program.
inline const char* const kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vTangent;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vEmission;
flat in ivec2 vMapsSelf;
flat in vec3 vRoughnessBend;
in vec3 vFromCentre;
flat in vec3 vHalfSize;
layout(location = 0) out vec4 outColor;
uniform sampler2D uTexture;
uniform sampler2D uNormalMap;
uniform sampler2D uRoughnessMap;
uniform sampler2D uEmissionMap;
uniform vec3 uAmbient;
uniform int uDirectionalCount;
uniform vec3 uDirectionalDirection[2];  // the way the light travels
uniform vec3 uDirectionalColor[2];      // rgb times intensity
// Records of 4 texels: lights (xyz position, w type 0 spot 2 point | xyz forward, w cosine
// of the cone's edge | rgb times intensity, w range | x shadow slot or -1, y cosine where
// the cone is full) and occluders (xyz centre, w the radius of all it darkens | 3 x: unit
// axis, half extent; it darkens up to half the sum of its half extents away, 0.15 to 0.8 m).
uniform sampler2D uLightData;
uniform sampler2D uOccluderData;
uniform highp usampler2D uOccluderBuckets;  // per bucket: first item << 6 | count
uniform highp usampler2D uOccluderItems;
uniform highp usampler2D uClusterTable;
uniform highp usampler2D uClusterItems;
uniform vec4 uClusterViewport;  // the view's rectangle in framebuffer pixels
uniform vec2 uClusterDepth;     // nearest depth, slices per unit of log depth
uniform vec4 uViewDepth;        // the view matrix's third row: -(dot(xyz, p) + w) is depth
uniform int uOcclusion;         // 1: contact occlusion on
uniform sampler2DShadow uSpotShadow0;
uniform sampler2DShadow uSpotShadow1;
uniform mat4 uSpotMatrix[2];
uniform samplerCubeShadow uPointShadow0;
uniform samplerCubeShadow uPointShadow1;

int Item(uint i) {
  return int(texelFetch(uClusterItems, ivec2(int(i % uint(ITEMS_WIDTH)), int(i / uint(ITEMS_WIDTH))), 0).r);
}

float SpotShadow(int index, vec3 world, vec3 normal, vec3 toLight) {
  vec4 p = uSpotMatrix[index] * vec4(world + normal * 0.02, 1.0);
  p.xyz /= p.w;
  if (p.w <= 0.0 || any(lessThan(p.xyz, vec3(0.0))) || any(greaterThan(p.xyz, vec3(1.0)))) return 1.0;
  float bias = 0.0015 * (1.0 - 0.5 * max(dot(normal, toLight), 0.0));
  vec3 q = vec3(p.xy, p.z - bias);
  return index == 0 ? texture(uSpotShadow0, q) : texture(uSpotShadow1, q);
}

// The cube face's depth of the point, as its 90 degree projection (near 0.05, far range) wrote it.
float PointShadow(int index, vec3 world, vec3 normal, vec3 lightPosition, float range) {
  vec3 d = world + normal * 0.03 - lightPosition;
  vec3 a = abs(d);
  float m = max(a.x, max(a.y, a.z));
  float n = 0.05, f = max(range, 0.1);
  float z = (f + n) / (f - n) - 2.0 * f * n / ((f - n) * m);
  float reference = z * 0.5 + 0.5 - 0.0008;
  return index == 0 ? texture(uPointShadow0, vec4(d, reference)) : texture(uPointShadow1, vec4(d, reference));
}

// OccluderGrid::BucketOf for the cell holding a point.
uint OccluderBucket(vec3 p) {
  uvec3 c = uvec3(ivec3(floor(p / float(OCCLUDER_CELL))));
  return (c.x * 73856093u ^ c.y * 19349663u ^ c.z * 83492791u) & uint(OCCLUDER_BUCKETS - 1);
}

// How much of the sky the nearby small objects hide: each occluder box darkens what lies
// within its reach, most where the surface faces it.
float Occlusion(vec3 p, vec3 n) {
  uint bucket = OccluderBucket(p);
  uint list = texelFetch(uOccluderBuckets, ivec2(int(bucket % uint(OCCLUDER_WIDTH)), int(bucket / uint(OCCLUDER_WIDTH))), 0).r;
  uint first = list >> 6, count = list & 63u;
  float ao = 1.0;
  for (uint k = 0u; k < count; ++k) {
    uint at = first + k;
    int i = int(texelFetch(uOccluderItems, ivec2(int(at % uint(OCCLUDER_WIDTH)), int(at / uint(OCCLUDER_WIDTH))), 0).r);
    if (i == vMapsSelf.y) continue;
    vec4 c = texelFetch(uOccluderData, ivec2(0, i), 0);
    vec3 d = p - c.xyz;
    if (dot(d, d) >= c.w * c.w) continue;  // beyond the box's reach altogether
    vec4 a0 = texelFetch(uOccluderData, ivec2(1, i), 0);
    vec4 a1 = texelFetch(uOccluderData, ivec2(2, i), 0);
    vec4 a2 = texelFetch(uOccluderData, ivec2(3, i), 0);
    float reach = clamp(0.5 * (a0.w + a1.w + a2.w), 0.15, 0.8);
    vec3 q = clamp(vec3(dot(d, a0.xyz), dot(d, a1.xyz), dot(d, a2.xyz)), -vec3(a0.w, a1.w, a2.w), vec3(a0.w, a1.w, a2.w));
    vec3 v = c.xyz + a0.xyz * q.x + a1.xyz * q.y + a2.xyz * q.z - p;
    float dist = length(v);
    float near = 1.0 - clamp(dist / reach, 0.0, 1.0);
    if (near <= 0.0) continue;
    float facing = dist > 1e-4 ? clamp(0.6 + 0.4 * dot(n, v / dist), 0.0, 1.0) : 1.0;
    ao *= 1.0 - 0.9 * near * near * (3.0 - 2.0 * near) * facing;
  }
  return max(ao, 0.2);
}

// Diffuse plus a Blinn-Phong highlight whose size and strength follow the roughness.
vec3 Reflected(vec3 n, vec3 view, vec3 l, vec3 radiance, float shininess, float strength) {
  float diffuse = max(dot(n, l), 0.0);
  if (diffuse <= 0.0) return vec3(0.0);
  float specular = strength * pow(max(dot(n, normalize(l + view)), 0.0), shininess);
  return radiance * (diffuse + specular);
}

// Light caught on the edges: strong where a rounded surface turns away from the eye
// (Fresnel's way), and along the edges of the box around the mesh, which are a boxy
// thing's own edges; faint over the rest.
float Rim(vec3 n, vec3 view) {
  float turned = 1.0 - clamp(dot(n, view), 0.0, 1.0);
  vec3 d = max(vHalfSize - abs(vFromCentre), 0.0);  // to each pair of faces; one is about 0 on the surface
  float nearest = min(d.x, min(d.y, d.z)), farthest = max(d.x, max(d.y, d.z));
  float toEdge = d.x + d.y + d.z - nearest - farthest;
  // 3 cm wide, or narrower on a small thing (a key, or an item shrunk into the inventory).
  vec3 h = vHalfSize;
  float middleHalf = h.x + h.y + h.z - min(h.x, min(h.y, h.z)) - max(h.x, max(h.y, h.z));
  float edge = 1.0 - smoothstep(0.0, min(0.03, 0.3 * middleHalf), toEdge);
  return 0.04 + 2.0 * max(turned * turned * turned, edge);
}

void main() {
  int maps = vMapsSelf.x;
  vec4 base = vColor;
  if ((maps & 1) != 0) base *= texture(uTexture, vUv);
#ifdef CUTOUT
  // Only cut-outs pay for the discard, which keeps other surfaces' early depth test.
  if (base.a < vRoughnessBend.z) discard;
  base.a = 1.0;
#endif
  vec3 geometric = normalize(vNormal);
  if (!gl_FrontFacing) geometric = -geometric;  // the back of a double-sided surface
  vec3 n = geometric;
  if ((maps & 2) != 0) {
    vec3 t = vTangent.xyz - geometric * dot(geometric, vTangent.xyz);
    if (dot(t, t) > 1e-10) {
      t = normalize(t);
      vec3 b = cross(geometric, t) * (vTangent.w < 0.0 ? -1.0 : 1.0);
      // Normal maps keep their two slopes; the third follows from a unit normal's length.
      vec3 m = vec3(texture(uNormalMap, vUv).xy * 2.0 - 1.0, 0.0);
      m.z = sqrt(max(1.0 - dot(m.xy, m.xy), 0.0));
      m.xy *= vRoughnessBend.y;
      n = normalize(t * m.x + b * m.y + geometric * max(m.z, 1e-3));
    }
  }
  float roughness = vRoughnessBend.x;
  if ((maps & 4) != 0) roughness *= texture(uRoughnessMap, vUv).r;  // the picture's green, kept alone
  roughness = clamp(roughness, 0.0, 1.0);
  float shininess = exp2(10.0 - 10.0 * roughness);
  float strength = 0.15 * (shininess + 8.0) / 40.0;
  vec3 view = normalize(uCameraPosition - vWorld);

  vec2 tile = (gl_FragCoord.xy - uClusterViewport.xy) / uClusterViewport.zw * vec2(float(TILES_X), float(TILES_Y));
  ivec2 cell = clamp(ivec2(tile), ivec2(0), ivec2(TILES_X - 1, TILES_Y - 1));
  float depth = -(dot(uViewDepth.xyz, vWorld) + uViewDepth.w);
  int slice = depth <= uClusterDepth.x ? 0 : clamp(int(log(depth / uClusterDepth.x) * uClusterDepth.y), 0, SLICES - 1);
  uvec4 cluster = texelFetch(uClusterTable, ivec2(cell.y * TILES_X + cell.x, slice), 0);

#ifdef PLAIN
  float ao = 1.0;
#else
  float ao = uOcclusion == 1 ? Occlusion(vWorld, geometric) : 1.0;
#endif
  vec3 direct = vec3(0.0);
  for (int i = 0; i < 2; ++i) {
    if (i >= uDirectionalCount) break;
    direct += Reflected(n, view, -uDirectionalDirection[i], uDirectionalColor[i], shininess, strength);
  }
  for (uint k = 0u; k < cluster.y; ++k) {
    int i = Item(cluster.x + k);
    vec4 position = texelFetch(uLightData, ivec2(0, i), 0);
    vec4 color = texelFetch(uLightData, ivec2(2, i), 0);
    vec3 toLight = position.xyz - vWorld;
    float d = length(toLight);
    float r = d / max(color.w, 1e-4);
    if (r >= 1.0) continue;  // the cluster is in range, this point is not
    vec4 direction = texelFetch(uLightData, ivec2(1, i), 0);
    vec4 extra = texelFetch(uLightData, ivec2(3, i), 0);
    vec3 l = toLight / max(d, 1e-4);
    float window = 1.0 - r * r * r * r;
    float attenuation = window * window / (1.0 + 25.0 * r * r);
    if (position.w < 0.5) attenuation *= smoothstep(direction.w, extra.y, dot(-l, direction.xyz));
    if (attenuation <= 0.0) continue;
    float shadow = 1.0;
    int slot = int(extra.x + 0.5);
#ifndef PLAIN
    if (extra.x >= 0.0) shadow = slot < 2 ? SpotShadow(slot, vWorld, geometric, l)
                                          : PointShadow(slot - 2, vWorld, geometric, position.xyz, color.w);
#endif
    direct += Reflected(n, view, l, color.rgb * attenuation * shadow, shininess, strength);
  }
  vec3 light = uAmbient * ao + direct * mix(1.0, ao, 0.85);
  vec3 c = base.rgb * light;
  vec3 glow = vEmission.rgb;
  if ((maps & 8) != 0) glow *= texture(uEmissionMap, vUv).rgb;
  if (vEmission.w > 0.5) glow *= Rim(geometric, view);
  c += glow;
  c = mix(c, uFog.rgb, FogAmount(vWorld));
  outColor = vec4(ToneMap(c), base.a);
}
)";

// Draws shadow casters, many in one call: each instance picks its model matrix from the Casters
// block, and uViewProjection is the light's. Only location 0 is read, the same place the surface
// shader has its position, so normals, UVs and tangents play no part. MAX_CASTERS must be defined
// in front of this source. Since no texture or alpha is looked at, a cut-out drawn with this
// program casts the shadow of its full triangles. gl_InstanceID starts at 0 in every draw, so each
// group of casters needs its matrices at the start of the bound range.
inline const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(std140) uniform Casters { mat4 uModels[MAX_CASTERS]; };
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uModels[gl_InstanceID] * vec4(aPosition, 1.0); }
)";

// Empty on purpose: the rasterizer writes the depth by itself, and a shadow map needs nothing
// more. A fragment stage still has to be there, because GLES does not link a program without one.
// With neither a discard nor a depth written by the shader, the early depth test stays possible.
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

// Needs kFinish in front of it for FogAmount and ToneMap. The corner runs from -1 to 1, so its dot
// product is the squared distance from the middle: halfway out the falloff is 0.75, squared
// 0.5625, and from the circle's edge to the quad's corners it is 0. Fog fades a particle out
// instead of mixing in the fog's colour, since the result is added to a background that already
// has its fog. Opacity is multiplied in after tone mapping, which suits the ONE, ONE blending set
// in DrawParticles.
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
