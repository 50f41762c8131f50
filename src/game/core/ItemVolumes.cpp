#include "core/ItemVolumes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "furniture/CabinetScript.h"
#include "furniture/ChestScript.h"
#include "furniture/DrawerScript.h"
#include "interaction/ItemScript.h"
#include "platform/LevelChecks.h"
#include "platform/Physics.h"

using namespace Platform;

namespace {

// Volumes that meet by less than this only touch: a press is not in doubt there.
constexpr float Slack = 0.01f;

// An item's volume in the level: a sphere (half.x its radius) or a box turned by `turn`.
struct Volume {
  const LevelObjectView* object;
  int piece;  // the root of the furniture it belongs to or lies in
  bool sphere;
  Vector3 centre, half;
  Quaternion turn;
  std::array<Vector3, 3> Axes() const { return {turn * Vector3{1, 0, 0}, turn * Vector3{0, 1, 0}, turn * Vector3{0, 0, 1}}; }
};

Quaternion LevelTurn(const LevelView& level, const LevelObjectView& object) {
  Quaternion turn = Quaternion::Identity();
  for (const LevelObjectView* o = &object; o; o = o->parent >= 0 ? &level.objects[size_t(o->parent)] : nullptr)
    turn = o->rotation * turn;
  return turn;
}

Vector3 LevelScale(const LevelView& level, const LevelObjectView& object) {
  Vector3 scale = Vector3::One();
  for (const LevelObjectView* o = &object; o; o = o->parent >= 0 ? &level.objects[size_t(o->parent)] : nullptr)
    scale = Vector3::Scale(scale, {std::fabs(o->scale.x), std::fabs(o->scale.y), std::fabs(o->scale.z)});
  return scale;
}

// The trigger the player's sphere enters to have the item prompted, if the item has one.
std::optional<Volume> VolumeOf(const LevelView& level, const LevelObjectView& object) {
  Vector3 scale = LevelScale(level, object);
  for (const auto& c : object.components) {
    if (auto* sphere = dynamic_cast<const SphereCollider*>(c.values); sphere && sphere->isTrigger) {
      float radius = sphere->radius * std::max({scale.x, scale.y, scale.z});
      return Volume{&object, -1, true, level.LevelPoint(object, sphere->center), {radius, radius, radius}, {}};
    }
    if (auto* box = dynamic_cast<const BoxCollider*>(c.values); box && box->isTrigger)
      return Volume{&object, -1, false, level.LevelPoint(object, box->center), Vector3::Scale(box->size, scale) * 0.5f,
                    LevelTurn(level, object)};
  }
  return std::nullopt;
}

bool SpheresMeet(const Volume& a, const Volume& b) {
  return (a.centre - b.centre).Magnitude() < a.half.x + b.half.x - Slack;
}

bool SphereMeetsBox(const Volume& sphere, const Volume& box) {
  Vector3 local = Quaternion::Inverse(box.turn) * (sphere.centre - box.centre);
  Vector3 nearest{std::clamp(local.x, -box.half.x, box.half.x), std::clamp(local.y, -box.half.y, box.half.y),
                  std::clamp(local.z, -box.half.z, box.half.z)};
  return (local - nearest).Magnitude() < sphere.half.x - Slack;
}

// Two boxes are apart when some axis (a face of either, or a cross of two edges) separates
// their shadows on it.
bool BoxesMeet(const Volume& a, const Volume& b) {
  auto axesA = a.Axes(), axesB = b.Axes();
  std::array<Vector3, 15> axes;
  size_t n = 0;
  for (const Vector3& axis : axesA) axes[n++] = axis;
  for (const Vector3& axis : axesB) axes[n++] = axis;
  for (const Vector3& u : axesA)
    for (const Vector3& v : axesB) axes[n++] = Vector3::Cross(u, v);
  auto reach = [](const Volume& box, const std::array<Vector3, 3>& own, Vector3 axis) {
    return box.half.x * std::fabs(Vector3::Dot(own[0], axis)) + box.half.y * std::fabs(Vector3::Dot(own[1], axis)) +
           box.half.z * std::fabs(Vector3::Dot(own[2], axis));
  };
  for (Vector3 axis : axes) {
    float length = axis.Magnitude();
    if (length < 1e-4f) continue;  // parallel edges: their faces are already among the axes
    axis = axis * (1 / length);
    float apart = std::fabs(Vector3::Dot(b.centre - a.centre, axis));
    if (apart >= reach(a, axesA, axis) + reach(b, axesB, axis) - Slack) return false;
  }
  return true;
}

bool Meet(const Volume& a, const Volume& b) {
  if (a.sphere && b.sphere) return SpheresMeet(a, b);
  if (a.sphere) return SphereMeetsBox(a, b);
  if (b.sphere) return SphereMeetsBox(b, a);
  return BoxesMeet(a, b);
}

int RootOf(const LevelView& level, int index) {
  while (level.objects[size_t(index)].parent >= 0) index = level.objects[size_t(index)].parent;
  return index;
}

// The drawers, leaves and hinges of one piece of furniture answer together by design, and so
// does what lies in it: a key in a drawer is taken where the drawer is opened.
std::map<int, int> HeldInFurniture(const LevelView& level) {
  const std::pair<const char*, bool (*)(const Component&)> holders[] = {
      {"itemInDrawer", [](const Component& c) { return IsA<Gravemoor::DrawerScript>(c); }},
      {"itemInChest", [](const Component& c) { return IsA<Gravemoor::ChestScript>(c); }},
      {"itemInCabinet", [](const Component& c) { return IsA<Gravemoor::CabinetScript>(c); }}};
  std::map<int, int> pieceOf;
  for (const LevelObjectView& o : level.objects)
    for (const auto& c : o.components)
      for (const auto& [field, holds] : holders)
        if (holds(*c.values))
          for (int item : c.Targets(field)) pieceOf[item] = RootOf(level, level.IndexOf(o));
  return pieceOf;
}

std::string Name(const LevelObjectView& object) { return "\"" + object.path + "\""; }

// Standing where two items' volumes meet, the player is offered both, and E acts on the one
// nearer the middle of the view: the one the player meant only if they aimed well.
void ItemVolumesApart(const LevelView& level, std::vector<std::string>& faults) {
  std::map<int, int> held = HeldInFurniture(level);
  std::vector<Volume> volumes;
  for (const auto* o : level.ObjectsWith<Gravemoor::ItemScript>()) {
    auto volume = VolumeOf(level, *o);
    if (!volume) continue;
    int index = level.IndexOf(*o);
    volume->piece = held.count(index) ? held[index] : RootOf(level, index);
    volumes.push_back(*volume);
  }
  for (size_t i = 0; i < volumes.size(); ++i)
    for (size_t j = i + 1; j < volumes.size(); ++j)
      if (volumes[i].piece != volumes[j].piece && Meet(volumes[i], volumes[j]))
        faults.push_back(volumes[i].object->where + ": the volume of " + Name(*volumes[i].object) +
                         " overlaps that of " + Name(*volumes[j].object) + " (" + volumes[j].object->where +
                         "): standing in both, a press may act on either; move them apart or make a reach smaller");
}

}  // namespace

void RegisterItemVolumeRule() { Platform::AddLevelCheck("item volumes apart", ItemVolumesApart); }
