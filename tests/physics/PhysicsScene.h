// A small scene builder for physics tests: objects with colliders and bodies made in code,
// stepped at one fixed step (0.02 s) per frame.
#pragma once

#include <string>

#include "platform/Physics.h"
#include "testkit/TestWorld.h"

namespace PhysicsTest {

using namespace Platform;

inline constexpr float kStep = 0.02f;

class Scene {
 public:
  TestKit::TestWorld test;

  GameObject& Object(const std::string& name, Vector3 position, Transform* parent = nullptr) {
    GameObject& o = test.world().CreateObject(name, parent);
    o.transform().SetPosition(position);
    return o;
  }
  BoxCollider& Box(const std::string& name, Vector3 position, Vector3 size, bool trigger = false) {
    auto& box = Object(name, position).AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return box;
  }
  SphereCollider& Sphere(const std::string& name, Vector3 position, float radius, bool trigger = false) {
    auto& sphere = Object(name, position).AddComponent<SphereCollider>();
    sphere.radius = radius;
    sphere.isTrigger = trigger;
    return sphere;
  }
  Rigidbody& Body(Component& on, float mass = 1) {
    auto& rb = on.gameObject().AddComponent<Rigidbody>();
    rb.mass = mass;
    return rb;
  }
  // A floor whose top face is at y = 0.
  BoxCollider& Floor(float size = 40) { return Box("Floor", {0, -0.5f, 0}, {size, 1, size}); }

  void Steps(int n) { test.Step(n, kStep); }
  void Seconds(float s) { Steps(int(s / kStep + 0.5f)); }
};

}  // namespace PhysicsTest
