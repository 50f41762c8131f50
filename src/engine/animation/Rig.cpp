/*
 * Resolves clip curves to properties once, then mixes weighted clips onto them on every call. Bind
 * gives each animated property one Target, shared by the curves of all clips that drive it. Apply
 * evaluates the curves of each layer, Accumulate adds them to their targets, and Write stores the
 * weighted mean and clears the sums. Bind has to run before Apply, and the clip indices in the
 * layers refer to the list given to the latest Bind.
 */
#include "engine/animation/Rig.h"

#include <cmath>

using namespace Platform;

namespace Engine {

namespace {

// When several components match, the first in the object's order is the one animated.
Component* FindComponent(GameObject& object, const TypeInfo& kind) {
  for (auto& c : object.Components())
    if (kind.isInstance(*c)) return c.get();
  return nullptr;
}

// V must be the exact C++ type of the field, because the value travels through an untyped pointer.
// A property goes through its setter, a plain field is written in place.
template <class V>
void Store(const FieldInfo& field, Component& owner, const V& value) {
  void* self = static_cast<void*>(&owner);
  if (field.IsProperty()) field.set(self, &value);
  else *static_cast<V*>(field.address(self)) = value;
}

void WriteField(const FieldInfo& field, Component& owner, const Sample& v) {
  switch (field.type->kind) {
    case FieldKind::Bool: Store(field, owner, v[0] > 0.5f); break;
    case FieldKind::Float: Store(field, owner, v[0]); break;
    case FieldKind::Vector2: Store(field, owner, Vector2{v[0], v[1]}); break;
    case FieldKind::Vector3: Store(field, owner, Vector3{v[0], v[1], v[2]}); break;
    case FieldKind::Vector4: Store(field, owner, Vector4{v[0], v[1], v[2], v[3]}); break;
    case FieldKind::Color: Store(field, owner, Color{v[0], v[1], v[2], v[3]}); break;
    default: break;  // the clip loader admits no other kinds
  }
}

// A clip made in code rather than read from a file has no curves.
const std::vector<Curve>& CurvesOf(const AnimationClip& clip) {
  // Static, so that the returned reference stays valid after the call.
  static const std::vector<Curve> none;
  return clip.data ? clip.data->curves : none;
}

// Quaternion::Euler(x, y, z) written out: the Y * X * Z product of the three half-angle
// rotations, without normalising axes that are already unit. Posing spends most of its
// time here.
Quaternion EulerRotation(float x, float y, float z) {
  // Half the angle, in radians: x = 90 alone gives sx = cx = 0.707 and the quaternion (0.707, 0,
  // 0, 0.707).
  float h = Mathf::Deg2Rad * 0.5f;
  float sx = std::sin(x * h), cx = std::cos(x * h), sy = std::sin(y * h), cy = std::cos(y * h);
  float sz = std::sin(z * h), cz = std::cos(z * h);
  return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
          cy * cx * cz + sy * sx * sz};
}

}  // namespace

// Replaces the earlier binding completely. The list must hold no null clip, as each one is
// dereferenced.
void Rig::Bind(Transform& root, std::vector<AssetRef<AnimationClip>> clips, const std::string& owner) {
  clips_ = std::move(clips);
  targets_.clear();
  curveTargets_.clear();
  for (auto& clip : clips_) {
    auto& map = curveTargets_.emplace_back();
    const auto& curves = CurvesOf(*clip);
    for (size_t i = 0; i < curves.size(); ++i) {
      Transform* object = root.Find(curves[i].path);
      std::string problem = object ? "" : Concat("no object \"", curves[i].path, "\" below it");
      // An unbound curve still gets an entry, -1, so that map[i] keeps matching curves[i] in
      // Apply.
      map.push_back(object ? TargetFor(curves[i], *object, problem) : -1);
      if (map.back() < 0)
        warnings_.Warn(Concat(owner, ": clip \"", clip->name, "\" (", clip->path, ") curves[", i, "] ", curves[i].property,
                        " is not played: ", problem));
    }
  }
}

// Returns an index into targets_, or -1 with problem filled in.
int Rig::TargetFor(const Curve& curve, Transform& object, std::string& problem) {
  Component* component = nullptr;
  if (curve.channel == Channel::Field) {
    component = FindComponent(object.gameObject(), *curve.kind);
    if (!component) {
      problem = Concat("\"", object.gameObject().Path(), "\" has no ", curve.kind->name);
      return -1;
    }
  }
  // Sharing a target is what lets two clips blend: their values meet in one sum instead of
  // overwriting each other.
  for (size_t t = 0; t < targets_.size(); ++t)
    if (targets_[t].transform.Get() == &object && targets_[t].channel == curve.channel && targets_[t].field == curve.field)
      return int(t);
  Target target;
  target.channel = curve.channel;
  target.transform = &object;
  target.component = component;
  target.field = curve.field;
  targets_.push_back(target);
  return int(targets_.size() - 1);
}

// Compares addresses and returns -1 for a clip that is not bound.
int Rig::IndexOf(const AnimationClip* clip) const {
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].get() == clip) return int(i);
  return -1;
}

void Rig::Apply(const std::vector<WeightedClip>& layers) {
  for (const WeightedClip& layer : layers) {
    // A layer without weight must not touch a target, or a property would be written with nothing
    // summed for it.
    if (layer.weight <= 0) continue;
    const auto& curves = CurvesOf(*clips_[size_t(layer.clip)]);
    const auto& map = curveTargets_[size_t(layer.clip)];
    for (size_t i = 0; i < curves.size(); ++i) {
      if (map[i] < 0) continue;
      Target& target = targets_[size_t(map[i])];
      // Both weights are zero only before the first contribution in this call, so each target
      // enters touched_ once. Flags raise heaviestWeight and other values raise weight, hence the
      // two tests.
      if (target.weight == 0 && target.heaviestWeight == 0) touched_.push_back(map[i]);
      Accumulate(target, curves[i].Evaluate(layer.time), layer.weight);
    }
  }
  for (int t : touched_) Write(targets_[size_t(t)]);
  touched_.clear();
}

void Rig::Accumulate(Target& target, const Sample& value, float weight) {
  if (IsFlag(target.channel, target.field)) {
    // Strictly greater, so at equal weights the earlier layer keeps the flag.
    if (weight > target.heaviestWeight) target.heaviest = value, target.heaviestWeight = weight;
    return;
  }
  Sample v = value;
  if (target.channel == Channel::LocalRotation) {
    Quaternion q = EulerRotation(v[0], v[1], v[2]);
    v = {q.x, q.y, q.z, q.w};
    // Keep every rotation in the same hemisphere so that opposite signs do not cancel.
    float dot = 0;
    // The sum is zero for the first layer, so dot is 0 and its sign is kept; later ones are turned
    // to match the sum. q and -q are the same rotation.
    for (size_t c = 0; c < 4; ++c) dot += target.sum[c] * v[c];
    if (dot < 0)
      for (float& c : v) c = -c;
  }
  for (size_t c = 0; c < 4; ++c) target.sum[c] += v[c] * weight;
  target.weight += weight;
}

void Rig::Write(Target& target) {
  // Either handle may give null by now. The value is then dropped, but the sums are still cleared
  // below.
  Transform* transform = target.transform.Get();
  Component* component = target.component.Get();
  Sample v = target.sum;
  // Weights need not add up to 1: values 2 and 6 at 0.25 each sum to 2, and divided by 0.5 give 4.
  // Flags leave weight at 0, so they skip the division.
  if (target.weight > 0)
    for (float& c : v) c /= target.weight;
  if (transform) {
    switch (target.channel) {
      case Channel::LocalPosition: transform->SetLocalPosition({v[0], v[1], v[2]}); break;
      case Channel::LocalRotation: transform->SetLocalRotation(Quaternion{v[0], v[1], v[2], v[3]}); break;
      case Channel::LocalScale: transform->SetLocalScale({v[0], v[1], v[2]}); break;
      case Channel::Active: transform->gameObject().SetActive(target.heaviest[0] > 0.5f); break;
      case Channel::Field:
        if (component) WriteField(*target.field, *component, IsFlag(target.channel, target.field) ? target.heaviest : v);
        break;
    }
  }
  // Zero weights mark the target as untouched for the next Apply. heaviest can stay, since the
  // first positive weight overwrites it.
  target.sum = {};
  target.weight = 0;
  target.heaviestWeight = 0;
}

}  // namespace Engine
