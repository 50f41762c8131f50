// The component side of rendering: materials, renderers' own copies, particle simulation.
#include "platform/Rendering.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace Platform {

// The unnamed argument only selects the overload. The table is built on the first call and lives
// on, so the reference stays valid.
const EnumInfo& Describe(PrimitiveType) {
  static const EnumInfo e{"PrimitiveType",
                          {{"None", 0}, {"Cube", 1}, {"Sphere", 2}, {"Capsule", 3}, {"Cylinder", 4}, {"Plane", 5}, {"Quad", 6}}};
  return e;
}

const EnumInfo& Describe(LightType) {
  static const EnumInfo e{"LightType", {{"Spot", 0}, {"Directional", 1}, {"Point", 2}}};
  return e;
}

const EnumInfo& Describe(FogMode) {
  static const EnumInfo e{"FogMode", {{"Linear", 0}, {"Exponential", 1}, {"ExponentialSquared", 2}}};
  return e;
}

// ---- materials ------------------------------------------------------------------------------

void Material::SetColor(std::string_view property, Color value) {
  // The two built-in properties live in their own fields and the rest in a map. A string is made
  // from the name only when the property is new.
  if (property == "_Color") color = value;
  else if (property == "_EmissionColor") emissionColor = value;
  else if (auto it = otherColors_.find(property); it != otherColors_.end()) it->second = value;
  else otherColors_.emplace(std::string(property), value);
}

Color Material::GetColor(std::string_view property) const {
  if (property == "_Color") return color;
  if (property == "_EmissionColor") return emissionColor;
  auto it = otherColors_.find(property);
  // A colour that was never set reads as black; asking for it does not add it.
  return it != otherColors_.end() ? it->second : Color::Black();
}

// ---- meshes and renderers -----------------------------------------------------------------

AssetRef<Mesh> MeshFilter::SharedMesh() const { return mesh ? mesh : PrimitiveMesh(primitive); }

// The renderer's own list wins over the materials of its mesh. The result can be empty and can
// hold null entries, so callers have to check for both.
std::vector<AssetRef<Material>> Renderer::SharedMaterials() const {
  if (!materials.empty()) return materials;
  auto* filter = GetComponent<MeshFilter>();
  auto shared = filter ? filter->SharedMesh() : nullptr;
  return shared ? shared->materials : std::vector<AssetRef<Material>>{};
}

void Renderer::MakeOwnCopies() {
  // Copying once is enough: afterwards the materials belong to this renderer, and pointers handed
  // out by GetMaterial stay current.
  if (ownCopies_) return;
  std::vector<AssetRef<Material>> own;
  for (auto& m : SharedMaterials()) own.push_back(std::make_shared<Material>(m ? *m : Material{}));
  // A renderer with no material at all still gets one to change.
  if (own.empty()) own.push_back(std::make_shared<Material>());
  materials = std::move(own);
  ownCopies_ = true;
}

Material* Renderer::GetMaterial() {
  MakeOwnCopies();
  return materials.front().get();
}

std::vector<AssetRef<Material>> Renderer::GetMaterials() {
  MakeOwnCopies();
  return materials;
}

// Reads through the shared list, so merely asking does not give the renderer its own copies.
Color Renderer::EmissionColor() const {
  auto shared = SharedMaterials();
  return shared.empty() || !shared.front() ? Color::Black() : shared.front()->Emission();
}

void Renderer::SetEmissionColor(Color color) {
  // GetMaterial makes the copies first, so the glow changes this renderer and not others that
  // share the material. Only the first material is touched.
  Material& own = *GetMaterial();
  own.EnableKeyword("_EMISSION");
  own.emissionColor = color;
}

void Renderer::SetMaterials(std::vector<AssetRef<Material>> list) {
  materials = std::move(list);
  // Marks the list as the renderer's own, so MakeOwnCopies leaves it alone and later edits reach
  // the very materials passed in.
  ownCopies_ = true;
}

// ---- particles ----------------------------------------------------------------------------

void ParticleSystem::Awake() {
  // The first burst goes off before the first frame: it must already obey the quality level.
  if (auto* render = Engine::World::CurrentService<Engine::RenderSystem>()) budget_ = render->Quality().particleBudget;
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  emitting_ = true;
  cycleTime_ = 0;
  rateCarry_ = 0;
  // Bursts at the very start of a cycle go off at once, so a muzzle flash shows this frame.
  EmitDue(-1, 0);
}

// Particles already out live on, because Simulate moves and ages them before it looks at
// emitting_.
void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  const Transform& t = transform();
  Vector3 origin = t.Position();
  // Directions fall in a cone around local z: an angle of 45 gives a spread of 1, so they lean by
  // up to 45 degrees. The limit of 89 keeps the tangent finite.
  float spread = std::tan(Mathf::Clamp(shapeAngle, 0, 89) * Mathf::Deg2Rad);
  // With maxParticles 1000, a budget of 300 and 290 alive, Emit(50) adds 10; the other 40 are
  // dropped, not put off.
  int cap = std::min(maxParticles, budget_);
  for (int i = 0; i < count && int(particles_.size()) < cap; ++i) {
    Vector2 disc = Random::InsideUnitCircle() * spread;
    Vector3 local = Vector3{disc.x, disc.y, 1}.Normalized();
    particles_.push_back({origin, t.TransformDirection(local) * startSpeed, 0, std::max(startLifetime, 1e-3f)});
  }
}

// The start is exclusive and the end inclusive, so neighbouring steps never fire a burst twice:
// one at 0.5 goes off in the step from 0.25 to 0.5 and not in the next. Passing -1 as the start
// lets a burst at time 0 through.
void ParticleSystem::EmitDue(float from, float to) {
  for (const auto& b : bursts)
    if (b.time > from && b.time <= to) Emit(b.count);
}

void ParticleSystem::Simulate(float dt, int budget) {
  budget_ = budget;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  // The expired go before anything is emitted, so their places under the cap are free in this same
  // step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!emitting_ || dt <= 0) return;
  float from = cycleTime_, to = cycleTime_ + dt;
  EmitDue(from, std::min(to, duration));
  // Never more due than the effect may hold, so the count always fits an int.
  rateCarry_ = std::min(rateCarry_ + rateOverTime * dt, float(std::max(maxParticles, 0)));
  // The fraction waits for later steps: 10 a second at steps of 0.016 adds 0.16 each time, so the
  // seventh step reaches 1.12, emits one particle and carries 0.12 on.
  int due = int(rateCarry_);
  rateCarry_ -= float(due);
  Emit(due);
  cycleTime_ = to;
  if (cycleTime_ < duration) return;
  if (!looping) {
    emitting_ = false;
    return;
  }
  // The overshoot carries into the next cycle: with a duration of 1, a time of 1.03 becomes 0.03,
  // and bursts from 0 up to 0.03 go off now. The floor keeps fmod from dividing by zero.
  cycleTime_ = std::fmod(cycleTime_, std::max(duration, 1e-3f));
  EmitDue(-1, cycleTime_);
}

}  // namespace Platform
