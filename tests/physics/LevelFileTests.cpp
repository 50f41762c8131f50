/*
 * Loads physics components from JSON level text and checks both the running result and the errors.
 * Good text goes through Load, a few simulated seconds, then queries and a snapshot of the world.
 * Broken text must make Load fail with a message that names the fault and its place, while odd but
 * readable shapes must still load and collide.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/scene/Snapshot.h"

using namespace PhysicsTest;

namespace {
// A crate on a shelf above a floor, a trigger zone, a capsule lying along x and the player.
const char* kRoom = R"({"objects": [
  {"name": "Floor", "position": [0, -0.5, 0], "components": [{"kind": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
  {"name": "Crate", "position": [0, 3, 0], "components": [
    {"kind": "BoxCollider", "fields": {"size": [0.5, 0.5, 0.5], "center": [0, 0.25, 0]}},
    {"kind": "Rigidbody", "fields": {"mass": 2, "drag": 0.1, "useGravity": true, "isKinematic": false}}]},
  {"name": "Zone", "position": [4, 1, 0], "components": [{"kind": "SphereCollider", "fields": {"radius": 1, "isTrigger": true}}]},
  {"name": "Log", "position": [-4, 0.3, 0], "components": [
    {"kind": "CapsuleCollider", "fields": {"radius": 0.3, "height": 3, "direction": 0}}]},
  {"name": "Player", "position": [0, 1.1, -4], "components": [
    {"kind": "CharacterController", "fields": {"height": 2, "radius": 0.4, "slopeLimit": 45, "stepOffset": 0.3,
                                               "skinWidth": 0.08, "minMoveDistance": 0.001, "center": [0, 0, 0]}}]}
]})";
}  // namespace

TEST(LevelFile, PhysicsKindsAndFieldsLoadAndRun) {
  Scene s;
  ASSERT_TRUE(s.test.Load(kRoom)) << s.test.LastError();
  s.Seconds(2);
  GameObject* crate = s.test.Find("Crate");
  ASSERT_TRUE(crate);
  // The collider is 0.5 high and its centre is raised by 0.25, so the object's origin is at the
  // bottom of the box and rests at 0 instead of 0.25.
  EXPECT_NEAR(crate->transform().Position().y, 0, 0.03f) << "the box's bottom rests on the floor";
  EXPECT_EQ(crate->GetComponent<Rigidbody>()->mass, 2);
  EXPECT_TRUE(Physics::CheckSphere({4, 1, 0}, 0.1f, Physics::AllLayers, QueryTriggerInteraction::Collide));
  // The zone is a trigger with nothing solid around that point, so the same probe finds it or not
  // purely by the trigger setting.
  EXPECT_FALSE(Physics::CheckSphere({4, 1, 0}, 0.1f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_TRUE(Physics::Raycast({-5.2f, 3, 0}, {0, -1, 0}, 5)) << "the capsule lies along x";
  auto* cc = s.test.Find("Player")->GetComponent<CharacterController>();
  // No behaviour drives this player, so it has stayed at z = -4 until this call and the move takes
  // it to -3.
  cc->Move({0, 0, 1});
  EXPECT_NEAR(cc->transform().Position().z, -3, 1e-3f);

  nlohmann::json physics = Engine::Snapshot().Take(s.test.world())["physics"];
  // Only the crate has a Rigidbody. Static colliders are not listed as bodies, and the player
  // appears under controllers.
  ASSERT_EQ(physics["bodies"].size(), 1u);
  EXPECT_EQ(physics["bodies"][0]["object"], "Crate");
  EXPECT_NEAR(physics["bodies"][0]["position"][1].get<float>(), 0, 0.03f);
  EXPECT_EQ(physics["controllers"][0]["object"], "Player");
}

TEST(LevelFile, MistakesAreNamedWithTheirPlace) {
  struct Case {
    const char* json;
    const char* mentions;
  };
  // The rows cover an unknown field name, text where a vector belongs, a number where a boolean
  // belongs, and a kind that cannot be created.
  const Case cases[] = {
      {R"({"objects": [{"components": [{"kind": "SphereCollider", "fields": {"radious": 1}}]}]})", "radious"},
      {R"({"objects": [{"components": [{"kind": "BoxCollider", "fields": {"size": "big"}}]}]})", "size"},
      {R"({"objects": [{"components": [{"kind": "Rigidbody", "fields": {"isKinematic": 1}}]}]})", "isKinematic"},
      {R"({"objects": [{"components": [{"kind": "Collider"}]}]})", "Collider"},
  };
  for (const Case& c : cases) {
    Scene s;
    EXPECT_FALSE(s.test.Load(c.json)) << c.json;
    EXPECT_NE(s.test.LastError().find(c.mentions), std::string::npos) << s.test.LastError();
    // The message must also give the path of the object at fault, here the first in the list.
    EXPECT_NE(s.test.LastError().find("/objects/0"), std::string::npos) << s.test.LastError();
  }
}

TEST(LevelFile, BadShapesWarnAndStillCollide) {
  Scene s;
  // A negative radius and an out-of-range direction do not make the load fail. With no position
  // given, both colliders are at the origin.
  ASSERT_TRUE(s.test.Load(R"({"objects": [{"name": "Odd", "components": [
      {"kind": "SphereCollider", "fields": {"radius": -2}},
      {"kind": "CapsuleCollider", "fields": {"direction": 7}}]}]})"))
      << s.test.LastError();
  EXPECT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, 10));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, 10));
  // From z = -5 a sphere of radius 2 is met at z = -2, which is 3 away. The capsule at the same
  // spot must not reach closer than that.
  EXPECT_NEAR(hit.distance, 3, 1e-3f) << "the radius is taken as 2";
}
