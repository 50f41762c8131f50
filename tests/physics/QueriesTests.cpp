/*
 * Checks what rays, sphere probes and the camera report about colliders in a scene. Most tests
 * place a few shapes at known distances, ask Physics a question and compare the collider, distance
 * or order with the layout. Some query straight after building the scene, while others move or
 * reshape a collider and step first. The later tests cover mesh colliders and the triangles
 * gathered from static geometry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "engine/input/InputState.h"
#include "engine/physics/StaticGeometry.h"

using namespace PhysicsTest;

namespace {
// Keeps the order and any repeated names, so callers can compare the sequence as well as the
// contents.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> out;
  for (Collider* c : colliders) out.push_back(c->gameObject().Name());
  return out;
}

// A row of targets along +z: a solid box on layer 8, a trigger on layer 0, a box on layer 9.
struct Row {
  // These point at components owned by the scene, so a Row must not be used after its Scene is
  // gone.
  BoxCollider *near, *trigger, *far;
  explicit Row(Scene& s) {
    near = &s.Box("Near", {0, 0, 5}, {1, 1, 1});
    near->gameObject().SetLayer(8);
    trigger = &s.Box("Zone", {0, 0, 3}, {1, 1, 1}, true);
    far = &s.Box("Far", {0, 0, 10}, {1, 1, 1});
    far->gameObject().SetLayer(9);
  }
};
}  // namespace

TEST(Queries, RaycastHonoursMaskLengthAndTriggers) {
  struct Case {
    const char* what;
    uint32_t mask;
    float length;
    QueryTriggerInteraction triggers;
    // The project-wide default, which UseGlobal falls back on. Ignore and Collide in the query
    // override it either way.
    bool projectHitsTriggers;
    const char* expected;  // nullptr: no hit
  };
  // Each box's near face is half a unit before its centre: 2.5 for the zone, 4.5 for the near box
  // and 9.5 for the far one. That is why length 9 misses the far box and length 2 misses
  // everything.
  const Case cases[] = {
      {"everything", ~0u, 100, QueryTriggerInteraction::UseGlobal, true, "Zone"},
      {"project ignores triggers", ~0u, 100, QueryTriggerInteraction::UseGlobal, false, "Near"},
      {"query ignores triggers", ~0u, 100, QueryTriggerInteraction::Ignore, true, "Near"},
      {"query wants triggers", ~0u, 100, QueryTriggerInteraction::Collide, false, "Zone"},
      {"only layer 9", 1u << 9, 100, QueryTriggerInteraction::UseGlobal, true, "Far"},
      {"too short for the far box", 1u << 9, 9, QueryTriggerInteraction::UseGlobal, true, nullptr},
      {"too short for anything", ~0u, 2, QueryTriggerInteraction::UseGlobal, true, nullptr},
  };
  for (const Case& c : cases) {
    Scene s;
    Row row(s);
    s.test.world().GetProject().queriesHitTriggers = c.projectHitsTriggers;
    RaycastHit hit;
    bool any = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, c.length, LayerMask{c.mask}, c.triggers);
    ASSERT_EQ(any, c.expected != nullptr) << c.what;
    // After a miss there is no collider in the hit to look at.
    if (!any) continue;
    EXPECT_EQ(hit.collider->gameObject().Name(), c.expected) << c.what;
    EXPECT_NEAR(hit.distance, hit.collider->transform().Position().z - 0.5f, 1e-3f) << c.what;
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f) << c.what;
  }
}

TEST(Queries, RaycastAllListsEveryColliderNearestFirst) {
  Scene s;
  Row row(s);
  auto hits = Physics::RaycastAll({{0, 0, 0}, {0, 0, 1}}, 100);
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.collider->gameObject().Name());
  // The row was created as Near, Zone, Far, so this order can come only from distance. The trigger
  // is listed along with the solid boxes.
  EXPECT_EQ(names, (std::vector<std::string>{"Zone", "Near", "Far"}));
}

TEST(Queries, HitOnABodysChildNamesTheColliderAndTheBodysObject) {
  Scene s;
  GameObject& demon = s.Object("Demon", {0, 0, 6});
  s.Body(demon.AddComponent<CapsuleCollider>()).isKinematic = true;
  // The arm has no body of its own and belongs to the one on its parent. A hit on it names the
  // arm's box as the collider, but gives the parent as the object and the parent's body as the
  // rigidbody.
  GameObject& arm = s.Object("Arm", {2, 0, 6}, &demon.transform());
  auto& armBox = arm.AddComponent<BoxCollider>();
  RaycastHit hit;
  // This ray runs along x = 2, clear of the parent's capsule at x = 0, so only the arm can be hit.
  ASSERT_TRUE(Physics::Raycast({2, 0, 0}, {0, 0, 1}, hit));
  EXPECT_TRUE(hit.collider.Get() == &armBox);
  EXPECT_TRUE(hit.gameObject.Get() == &demon);
  EXPECT_TRUE(hit.rigidbody.Get() == demon.GetComponent<Rigidbody>());
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_TRUE(hit.collider.Get() == demon.GetComponent<CapsuleCollider>());
}

TEST(Queries, MovedCollidersAreSeenByTheNextQuery) {
  Scene s;
  BoxCollider& door = s.Box("Door", {0, 0, 4}, {2, 2, 0.2f});
  s.Steps(1);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
  door.transform().SetPosition({5, 0, 4});
  s.Steps(1);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
  door.SetEnabled(false);
  // Back in the ray's path, so the miss that follows is due to the collider being disabled and not
  // to its position.
  door.transform().SetPosition({0, 0, 4});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10)) << "a disabled collider is not hit";
}

TEST(Queries, CapsuleAxisAndCentreChangeAtRunTime) {
  Scene s;
  auto& capsule = s.Object("Log", {0, 0, 5}).AddComponent<CapsuleCollider>();
  capsule.radius = 0.2f;
  capsule.height = 4;
  capsule.direction = 1;  // standing up
  // Upright, the capsule is only 0.2 wide to each side, so a ray at x = 1.5 passes by. Lying along
  // x with height 4 it spans -2 to 2 and is hit.
  EXPECT_FALSE(Physics::Raycast({1.5f, 0, 0}, {0, 0, 1}, 10));
  capsule.direction = 0;  // lying along x
  s.Steps(1);
  EXPECT_TRUE(Physics::Raycast({1.5f, 0, 0}, {0, 0, 1}, 10));
  capsule.center = {0, 3, 0};
  s.Steps(1);
  EXPECT_FALSE(Physics::Raycast({1.5f, 0, 0}, {0, 0, 1}, 10));
  EXPECT_TRUE(Physics::Raycast({1.5f, 3, 0}, {0, 0, 1}, 10));
}

TEST(Queries, ScreenPointsAtTheCornersAndCentreCastThroughTheView) {
  Scene s;
  s.test.input().screenWidth = 800;
  s.test.input().screenHeight = 600;
  GameObject& eye = s.Object("Eye", {1, 2, 3});
  eye.SetTag("MainCamera");
  eye.transform().SetRotation(Quaternion::Euler(10, 30, 0));
  auto& cam = eye.AddComponent<Camera>();
  cam.fieldOfView = 60;
  ASSERT_EQ(Camera::Main(), &cam);
  // The field of view is vertical, so half of 60 degrees gives the top edge a slope of 0.577. The
  // side edges are wider by the aspect of 4/3, at 0.770.
  float tanHalf = std::tan(30 * Mathf::Deg2Rad), aspect = 800.0f / 600;
  struct Case {
    Vector2 screen;
    Vector3 localDirection;
  };
  // Screen (0, 0) is the bottom left corner, so both of its slopes are negative, and y grows
  // upward.
  const Case cases[] = {{{400, 300}, {0, 0, 1}},
                        {{0, 0}, {-tanHalf * aspect, -tanHalf, 1}},
                        {{800, 0}, {tanHalf * aspect, -tanHalf, 1}},
                        {{0, 600}, {-tanHalf * aspect, tanHalf, 1}},
                        {{800, 600}, {tanHalf * aspect, tanHalf, 1}}};
  for (const Case& c : cases) {
    Vector3 dir = eye.transform().TransformDirection(c.localDirection.Normalized());
    // A target 20 units out along where that screen point looks.
    Vector3 target = eye.transform().Position() + dir * 20;
    auto& box = s.Box("Target", target, {0.5f, 0.5f, 0.5f});
    Ray ray = Camera::Main()->ScreenPointToRay(c.screen);
    EXPECT_NEAR(Vector3::Angle(ray.direction, dir), 0, 0.01f);
    // Rays start on the near plane and not at the eye, so the distance is the near distance times
    // the length of the local direction. That length is 1 at the centre and about 1.388 at a
    // corner.
    EXPECT_NEAR(Vector3::Distance(ray.origin, eye.transform().Position()), cam.nearClipPlane / std::sqrt(1 / (c.localDirection.SqrMagnitude())) , 1e-3f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100));
    EXPECT_TRUE(hit.collider.Get() == &box);
    Vector3 back = cam.WorldToScreenPoint(target);
    EXPECT_NEAR(back.x, c.screen.x, 0.05f);
    EXPECT_NEAR(back.y, c.screen.y, 0.05f);
    // The z that comes back is depth along the view axis, not distance: a corner target 20 away
    // has depth 20 / 1.388, about 14.4.
    EXPECT_NEAR(back.z, 20 / c.localDirection.Magnitude(), 1e-3f);
    // Retires this target so that later rays cannot meet it.
    box.SetEnabled(false);
  }
  cam.viewport = {0.5f, 0, 0.5f, 1};
  EXPECT_NEAR(cam.Aspect(), 400.0f / 600, 1e-5f);
  // The viewport is now the right half, x from 400 to 800, so its middle is at 600.
  Ray centre = cam.ScreenPointToRay({600, 300});
  EXPECT_NEAR(Vector3::Angle(centre.direction, eye.transform().Forward()), 0, 0.01f);
}

TEST(Queries, TheMainCameraIsTheEnabledOneTaggedMainCamera) {
  Scene s;
  auto& other = s.Object("Other", {}).AddComponent<Camera>();
  GameObject& eye = s.Object("Eye", {});
  auto& main = eye.AddComponent<Camera>();
  // An enabled camera without the tag does not count, even when there is no other candidate.
  EXPECT_EQ(Camera::Main(), nullptr);
  eye.SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), &main);
  main.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  (void)other;
}

TEST(Queries, OverlapSphereListsCollidersInAStableOrder) {
  auto build = [](Scene& s) {
    for (const char* name : {"Chair", "Door", "Lamp", "Bed"}) s.Box(name, {0, 0, 0}, {1, 1, 1});
    s.Sphere("Far", {5, 0, 0}, 0.5f);
    s.Sphere("Zone", {1, 0, 0}, 0.8f, true);
    // This second Door is moved after creation and shares its name with an earlier box, so its
    // place at the end shows that creation order decides.
    s.Box("Door", {0.5f, 0, 0}, {1, 1, 1}).transform().SetPosition({0.2f, 0, 0});
  };
  std::vector<std::string> first;
  {
    Scene s;
    build(s);
    first = Names(Physics::OverlapSphere({0, 0, 0}, 1));
    // The four boxes share one spot, so distance cannot rank them. The sphere named Far is out of
    // reach, and the trigger is listed by default.
    EXPECT_EQ(first, (std::vector<std::string>{"Chair", "Door", "Lamp", "Bed", "Zone", "Door"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"Chair", "Door", "Lamp", "Bed", "Door"}));
    s.Steps(10);
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1)), first);
  }
  Scene again;
  build(again);
  // A second scene built the same way must give the same list, so the order cannot depend on
  // anything left from the first.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1)), first);
}

TEST(Queries, CheckSphereIsTheGroundProbe) {
  Scene s;
  s.Floor().gameObject().SetLayer(3);
  s.Box("Zone", {0, 2, 0}, {1, 1, 1}, true);
  LayerMask ground{1u << 3};
  // From 0.1 up, a radius of 0.2 reaches below the floor's top at 0. From 0.3 the next probe stops
  // 0.1 short of it.
  EXPECT_TRUE(Physics::CheckSphere({0, 0.1f, 0}, 0.2f, ground, QueryTriggerInteraction::Ignore));
  EXPECT_FALSE(Physics::CheckSphere({0, 0.3f, 0}, 0.2f, ground, QueryTriggerInteraction::Ignore));
  EXPECT_FALSE(Physics::CheckSphere({0, 2, 0}, 0.2f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_TRUE(Physics::CheckSphere({0, 2, 0}, 0.2f, Physics::AllLayers, QueryTriggerInteraction::Collide));
}

TEST(Queries, MeshCollidersAreHitAndReportBadTriangles) {
  Scene s;
  auto& mesh = s.Object("Ground", {0, 0, 0}).AddComponent<MeshCollider>();
  mesh.vertices = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
  // The first two triangles form the square, wound so that they face up. The third uses index 9
  // with only four vertices, and the good two must still collide despite it.
  mesh.triangles = {0, 1, 2, 0, 2, 3, 0, 9, 1};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1, 3, 1}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.distance, 3, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
}

TEST(Queries, StaticGeometryHasUpwardFloorsAndLeavesDynamicBodiesOut) {
  Scene s;
  s.Floor(10);
  s.Body(s.Box("Crate", {0, 3, 0}, {1, 1, 1}));
  s.Box("Zone", {3, 1, 0}, {1, 1, 1}, true);
  std::vector<float> v;
  std::vector<int> t;
  Engine::CollectStaticGeometry(s.test.world(), v, t);
  // A box has 6 faces of 2 triangles with 3 indices each, 36 in all. The crate has a body and the
  // zone is a trigger, so neither adds any.
  ASSERT_EQ(t.size(), 36u) << "the floor's 12 triangles only";
  int up = 0;
  for (size_t i = 0; i < t.size(); i += 3) {
    auto p = [&](int k) { return Vector3{v[size_t(3 * k)], v[size_t(3 * k + 1)], v[size_t(3 * k + 2)]}; };
    Vector3 n = Vector3::Cross(p(t[i + 1]) - p(t[i]), p(t[i + 2]) - p(t[i]));
    // The cross product is not normalised, so it is compared with its own length. The height test
    // keeps only triangles at the floor's top, so an underside at -1 with its winding reversed
    // would not be counted.
    if (n.y > 0.9f * n.Magnitude() && p(t[i]).y > -0.01f) ++up;
  }
  EXPECT_EQ(up, 2) << "the top face points up";
}
