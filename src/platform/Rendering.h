// What the player sees: meshes and their materials, lights, the level's ambient light and
// fog, particle effects and the quality levels of the project.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Scene.h"

namespace Platform {

// ---- assets ---------------------------------------------------------------------------------

// An image read from a PNG or JPEG file of the content folder, kept as RGBA8 rows from the top.
// A picture read from a file lets its pixels go once the renderer holds its copy (or at once,
// in a world that draws only when asked) and reads them again from `file` when needed.
class Texture : public Asset {
 public:
  static constexpr const char* AssetKind = "Texture";
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  // Levels 1 to the last of its mip chain as the build made them, RGBA8 one after the other
  // (empty: the renderer makes them); `mipsAsLight`: colours averaged as light (an sRGB picture).
  std::vector<uint8_t> mips;
  bool mipsAsLight = false;
  std::filesystem::path file;  // empty for pictures made in memory, which keep their pixels
};

// The look of a surface. Colour properties by name: "_Color" is the base colour,
// "_EmissionColor" the light the surface gives off while the keyword "_EMISSION" is on; with
// "_EMISSION_RIM" too it glows at its rim, most where it turns away from the viewer.
// Maps: the albedo (mainTexture, sRGB) multiplies the colour; the normal map (tangent
// space, green up) bends the shading normal; the roughness map's green channel multiplies
// roughness (0 polished, 1 matt; glTF's metallic-roughness maps work as they are); the
// emission map (sRGB) multiplies the glow. One UV transform applies to every map, in the
// order of glTF's KHR_texture_transform: scale, then rotation, then offset. A double-sided
// surface is drawn from behind too, lit on the side seen.
// A material file (.material.json) sets these by key; see docs/levels.md.
class Material : public Asset {
 public:
  static constexpr const char* AssetKind = "Material";

  Color color = Color::White();
  AssetRef<Texture> mainTexture;
  Color emissionColor = Color::Black();
  bool transparent = false;  // blended by the base colour's alpha, drawn after opaque surfaces
  // Above 0, a cut-out (glTF's MASK): drawn solid where the base colour's alpha reaches it,
  // not at all elsewhere (leaves, a fence, hair).
  float alphaCutoff = 0;
  AssetRef<Texture> normalMap, roughnessMap, emissionMap;
  float normalScale = 1;    // strength of the normal map's bend (glTF normalTexture.scale)
  float roughness = 0.5f;   // 0 mirror-like highlights, 1 none
  Vector2 uvScale{1, 1}, uvOffset{0, 0};
  float uvRotation = 0;     // degrees, counter-clockwise in the picture
  bool doubleSided = false;
  // Metres covered by one repeat of the texture when it is projected along the world's axes
  // (walls and floors of any size keep one scale and meet without seams); 0 uses the mesh's UVs.
  float worldTile = 0;

  void EnableKeyword(std::string_view keyword) { keywords_.insert(std::string(keyword)); }
  void DisableKeyword(std::string_view keyword) { keywords_.erase(std::string(keyword)); }
  bool IsKeywordEnabled(std::string_view keyword) const { return keywords_.count(std::string(keyword)) != 0; }
  const std::set<std::string>& Keywords() const { return keywords_; }

  // "_Color" and "_EmissionColor" drive the drawing; other names are kept for the game.
  void SetColor(std::string_view property, Color value);
  Color GetColor(std::string_view property) const;

  // The light this surface emits as drawn: its emission colour while "_EMISSION" is on.
  Color Emission() const { return IsKeywordEnabled("_EMISSION") ? emissionColor : Color::Black(); }

 private:
  std::set<std::string> keywords_;
  std::map<std::string, Color, std::less<>> otherColors_;
};

// Triangles with normals and texture coordinates, in the world's left-handed frame.
// Texture coordinates put (0, 0) at the picture's top left, as glTF does. Tangents (xyz
// along increasing u, w the sign that turns cross(normal, tangent) toward the picture's
// top) are filled in when a mesh is finished, unless its file gave them.
struct SubMesh {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<Vector4> tangents;
  std::vector<uint32_t> indices;
};

// A static model: sub-meshes with the materials its file gives them (one per sub-mesh).
// Loaded from glTF 2.0 (.gltf or .glb) files, or made by the runtime for the primitives.
class Mesh : public Asset {
 public:
  static constexpr const char* AssetKind = "Mesh";
  std::vector<SubMesh> subMeshes;
  std::vector<AssetRef<Material>> materials;
  Vector3 boundsMin, boundsMax;  // of all sub-meshes, in the mesh's own space
};

enum class PrimitiveType { None, Cube, Sphere, Capsule, Cylinder, Plane, Quad };
const EnumInfo& Describe(PrimitiveType);

// The shared mesh of a primitive: a unit cube, a sphere of diameter 1, a capsule and a
// cylinder 2 high and 1 wide, a 10 x 10 plane facing up, a 1 x 1 quad facing -Z.
AssetRef<Mesh> PrimitiveMesh(PrimitiveType type);

// ---- components ----------------------------------------------------------------------------

// MeshFilter: which mesh its object shows.
// Level authors set: primitive (one of the built-in shapes) or mesh (a glTF file); a mesh
// file wins when both are given.
class MeshFilter : public Component {
 public:
  PrimitiveType primitive = PrimitiveType::None;
  AssetRef<Mesh> mesh;

  // The mesh drawn: the file's, else the primitive's, else nullptr.
  AssetRef<Mesh> SharedMesh() const;

  static void Reflect(TypeBuilder<MeshFilter>& t) {
    t.Field("primitive", &MeshFilter::primitive).Field("mesh", &MeshFilter::mesh);
  }
};

// Renderer: draws its object with a list of materials, one per sub-mesh; switched off it
// draws nothing.
// Level authors set: materials (material files; empty keeps the mesh's own), castShadows.
// Hooks may call nothing; code uses GetMaterial / GetMaterials, which give the renderer
// its own copies the first time (the shared files stay untouched), and SetMaterials.
class Renderer : public Behaviour {
 public:
  std::vector<AssetRef<Material>> materials;
  bool castShadows = true;

  // This renderer's own copy of its first material (made on first use).
  Material* GetMaterial();
  // This renderer's own copies of all its materials (made on first use).
  std::vector<AssetRef<Material>> GetMaterials();
  void SetMaterials(std::vector<AssetRef<Material>> list);
  // The materials as drawn, without copying: the list, else the mesh's own.
  std::vector<AssetRef<Material>> SharedMaterials() const;
  // The emission colour of the first material as drawn; setting it (an animation curve
  // "MeshRenderer.emissionColor", say) writes the renderer's own copy with "_EMISSION" on.
  Color EmissionColor() const;
  void SetEmissionColor(Color color);

  static void Reflect(TypeBuilder<Renderer>& t) {
    t.Field("materials", &Renderer::materials)
        .Field("castShadows", &Renderer::castShadows)
        .Property("emissionColor", &Renderer::EmissionColor, &Renderer::SetEmissionColor);
  }

 protected:
  Renderer() = default;  // levels place a MeshRenderer; Renderer is what code looks for

 private:
  void MakeOwnCopies();
  bool ownCopies_ = false;
};

// MeshRenderer: the renderer of a MeshFilter's mesh on the same object.
class MeshRenderer : public Renderer {
 public:
  static void Reflect(TypeBuilder<MeshRenderer>& t) { t.Base<Renderer>(); }
};

enum class LightType { Spot, Directional, Point };
const EnumInfo& Describe(LightType);

// Light: a lamp, the moon, a flashlight beam. Directional lights shine along the object's
// forward (+Z) axis everywhere; point lights fade to nothing at range; spot lights also
// narrow to a cone of spotAngle degrees around forward.
// Level authors set: type, color, intensity, range, spotAngle, shadows (spot lights cast
// shadows at quality levels that allow it). Code and hooks switch it with the enabled flag.
class Light : public Behaviour {
 public:
  LightType type = LightType::Point;
  Color color = Color::White();
  float intensity = 1;
  float range = 10;
  float spotAngle = 30;
  bool shadows = false;

  static void Reflect(TypeBuilder<Light>& t) {
    t.Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle)
        .Field("shadows", &Light::shadows);
  }
};

enum class FogMode { Linear, Exponential, ExponentialSquared };
const EnumInfo& Describe(FogMode);

// RenderSettings: the level's ambient light, fog and exposure; one per level (the first
// active one counts). Without it a level has a faint grey ambient light and no fog.
// Level authors set: ambientColor, ambientIntensity, fog, fogMode, fogColor, fogDensity
// (exponential modes), fogStartDistance and fogEndDistance (linear), exposure.
class RenderSettings : public Component {
 public:
  Color ambientColor{0.2f, 0.2f, 0.22f, 1};
  float ambientIntensity = 1;
  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Color fogColor{0.05f, 0.05f, 0.06f, 1};
  float fogDensity = 0.05f;
  float fogStartDistance = 0;
  float fogEndDistance = 50;
  float exposure = 1;

  static void Reflect(TypeBuilder<RenderSettings>& t) {
    t.Field("ambientColor", &RenderSettings::ambientColor)
        .Field("ambientIntensity", &RenderSettings::ambientIntensity)
        .Field("fog", &RenderSettings::fog)
        .Field("fogMode", &RenderSettings::fogMode)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogDensity", &RenderSettings::fogDensity)
        .Field("fogStartDistance", &RenderSettings::fogStartDistance)
        .Field("fogEndDistance", &RenderSettings::fogEndDistance)
        .Field("exposure", &RenderSettings::exposure);
  }
};

// One burst of a particle effect: count particles at time seconds into each cycle.
struct ParticleBurst {
  float time = 0;
  int count = 10;
  static constexpr const char* StructName = "ParticleBurst";
  static void Reflect(FieldsBuilder<ParticleBurst, ParticleBurst>& t) {
    t.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
  }
};

// ParticleSystem: glowing billboards (fire, sparks, a muzzle flash) blended additively.
// Particles leave the object's position in a cone of shapeAngle degrees around its forward
// (+Z) axis, live startLifetime seconds, and go from startSize/startColor to
// endSize/endColor over their life; gravity pulls them down (negative lifts them).
// Level authors set: playOnAwake, looping, duration, rateOverTime, bursts, startLifetime,
// startSpeed, startSize, endSize, startColor, endColor, shapeAngle, gravity, maxParticles.
// Hooks may call Play, Stop and Clear; code may ask IsPlaying.
class ParticleSystem : public Behaviour {
 public:
  bool playOnAwake = true;
  bool looping = true;
  float duration = 5;
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;
  float startLifetime = 1;
  float startSpeed = 1;
  float startSize = 0.2f;
  float endSize = 0.2f;
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  float shapeAngle = 25;
  float gravity = 0;
  int maxParticles = 500;

  struct Particle {
    Vector3 position, velocity;
    float age = 0, lifetime = 1;
  };

  // Starts emitting from the beginning of a cycle; particles alive stay.
  void Play();
  // Stops emitting; the particles alive fade out by themselves.
  void Stop();
  // Removes every particle now.
  void Clear();
  // Emitting, or particles still alive.
  bool IsPlaying() const { return emitting_ || !particles_.empty(); }
  bool IsEmitting() const { return emitting_; }
  const std::vector<Particle>& Particles() const { return particles_; }
  // Advances the effect by dt game seconds; budget caps the live particles (quality level).
  void Simulate(float dt, int budget);

  void Awake() override;

  static void Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("looping", &ParticleSystem::looping)
        .Field("duration", &ParticleSystem::duration)
        .Field("rateOverTime", &ParticleSystem::rateOverTime).Range(0, 100000)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Clear", &ParticleSystem::Clear);
  }

 private:
  void Emit(int count);
  void EmitDue(float from, float to);
  std::vector<Particle> particles_;
  bool emitting_ = false;
  float cycleTime_ = 0;
  float rateCarry_ = 0;
  int budget_ = 10000;  // the quality level's cap, once a renderer has set it
};

// ---- quality levels ------------------------------------------------------------------------

// The project's quality levels ("Low", "Medium", "High"...), in the project's order.
namespace QualitySettings {
const std::vector<std::string>& Names();
int GetQualityLevel();
// Switches to a level by index, applying every setting at once (multisampling, render
// scale and shadows included); an index out of range is logged and ignored.
void SetQualityLevel(int index, bool applyExpensiveChanges = true);
}  // namespace QualitySettings

}  // namespace Platform
