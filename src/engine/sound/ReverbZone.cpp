#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"
#include "engine/sound/SoundSystem.h"

namespace Platform {

float ReverbZone::Weight(Vector3 point) const {
  if (!IsActiveAndEnabled()) return 0;
  // The nearest point of the box, found in the zone's own axes and measured in the world's
  // metres, so that a scaled or turned zone blends over its true blend distance.
  Vector3 local = transform().InverseTransformPoint(point);
  Vector3 half{std::fabs(size.x) / 2, std::fabs(size.y) / 2, std::fabs(size.z) / 2};
  Vector3 nearest{std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y),
                  std::clamp(local.z, -half.z, half.z)};
  float outside = Vector3::Distance(transform().TransformPoint(nearest), point);
  if (outside <= 1e-4f) return 1;
  if (blendDistance <= 0) return 0;
  return Mathf::Clamp01(1 - outside / blendDistance);
}

void ReverbZone::OnEnable() {
  if (auto* system = Engine::World::CurrentService<Engine::SoundSystem>()) system->AddZone(*this);
}

void ReverbZone::OnDisable() {
  if (auto* system = Engine::World::CurrentService<Engine::SoundSystem>()) system->RemoveZone(*this);
}

}  // namespace Platform
