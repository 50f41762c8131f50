/*
 * Keeps position, rotation and scale relative to the parent and works out world values by climbing
 * the parent chain on each call. The world setters convert into the parent's space and then go
 * through the local setters. SetParent leaves the links to the world's Reparent, which keeps the
 * child lists and the activity of objects in step.
 */
#include <algorithm>

#include "engine/scene/World.h"
#include "platform/Scene.h"

namespace Platform {

Vector3 Transform::Position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::Rotation() const {
  return parent_ ? (parent_->Rotation() * localRotation_).Normalized() : localRotation_;
}

Vector3 Transform::LossyScale() const {
  return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vector3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion r) {
  // World rotation is parent times local, so the parent's inverse on the left leaves the local
  // part.
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->Rotation()) * r : r);
}

void Transform::Translate(Vector3 delta, Space space) {
  SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 euler, Space space) {
  Quaternion q = Quaternion::Euler(euler);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self) SetLocalRotation(localRotation_ * q);
  else SetRotation(q * Rotation());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
  Vector3 d = target - Position();
  if (d.SqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(d, up));
}

Vector3 Transform::TransformPoint(Vector3 p) const {
  Vector3 local = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
  return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  // Undoes TransformPoint in reverse: the outermost ancestor comes off first, then this
  // transform's translation, rotation and scale.
  Vector3 local = parent_ ? parent_->InverseTransformPoint(p) : p;
  Vector3 unrotated = Quaternion::Inverse(localRotation_) * (local - localPosition_);
  // An axis scaled to zero cannot be inverted; it maps to 0 rather than to infinity.
  auto inv = [](float s) { return std::fabs(s) < 1e-12f ? 0.0f : 1.0f / s; };
  return Vector3::Scale(unrotated, {inv(localScale_.x), inv(localScale_.y), inv(localScale_.z)});
}

Vector3 Transform::TransformVector(Vector3 v) const {
  Vector3 local = localRotation_ * Vector3::Scale(localScale_, v);
  return parent_ ? parent_->TransformVector(local) : local;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  if (!parent_) return local;
  Matrix4x4 p = parent_->LocalToWorldMatrix(), out;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float sum = 0;
      // m is indexed by column, then row, so this is parent times local.
      for (int k = 0; k < 4; ++k) sum += p.m[k][r] * local.m[c][k];
      out.m[c][r] = sum;
    }
  return out;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Refuses a parent inside this subtree, which would close a loop and make every climb up the
  // parent chain endless.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  // World values are read before the links change, as afterwards they would be worked out through
  // the new parent.
  Vector3 position = Position();
  Quaternion rotation = Rotation();
  Vector3 scale = LossyScale();
  Engine::World::Current().Reparent(*this, parent);
  if (worldPositionStays) {
    SetRotation(rotation);
    SetPosition(position);
    Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
    // A world scale of 6 under a parent scaled by 2 becomes a local 3; under a parent scaled to
    // zero the world value itself is used.
    auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
    SetLocalScale({div(scale.x, parentScale.x), div(scale.y, parentScale.y), div(scale.z, parentScale.z)});
  }
  Touch();
}

int Transform::GetSiblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : Engine::World::Current().RootTransforms();
  return int(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject().Name() == name) {
        // Of several children with the same name the first is taken, and the search does not come
        // back to try the others.
        next = c;
        break;
      }
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform& other) const {
  // Starts at this transform, so an object counts as a child of itself.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

}  // namespace Platform
