/*
 * Runs rigid bodies through small simulated scenes and checks where they end up. No scene is
 * shared between tests: colliders and bodies are created, time is advanced with Steps or Seconds,
 * and the transform, velocity or sleep state is compared with values worked out from the sizes.
 * Impulses are mostly checked before the next step, so their change of velocity has to show at
 * once. A pose written to a transform is given steps before the outcome is read.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/physics/PhysicsSystem.h"

using namespace PhysicsTest;

TEST(Bodies, BoxFallsAndComesToRestOnTheFloor) {
  Scene s;
  s.Floor();
  Rigidbody& rb = s.Body(s.Box("Crate", {0, 4, 0}, {1, 1, 1}));
  s.Seconds(0.5f);
  EXPECT_LT(rb.transform().Position().y, 3.0f) << "it falls";
  s.Seconds(4);
  // The floor's top is at 0 and the crate is 1 high, so its centre rests at 0.5.
  EXPECT_NEAR(rb.transform().Position().y, 0.5f, 0.03f);
  EXPECT_LT(rb.Velocity().Magnitude(), 0.05f);
  EXPECT_TRUE(rb.IsSleeping());
}

TEST(Bodies, KinematicMidFlightHoldsThenFallsAgainWhenDynamic) {
  Scene s;
  s.Floor();
  Rigidbody& rb = s.Body(s.Box("Crate", {0, 10, 0}, {1, 1, 1}));
  s.Seconds(0.5f);
  rb.isKinematic = true;
  // The step lets the kinematic flag take effect before the height is recorded, so both heights
  // compared below belong to the held state.
  s.Steps(1);
  float held = rb.transform().Position().y;
  s.Seconds(1);
  EXPECT_FLOAT_EQ(rb.transform().Position().y, held) << "a kinematic body stays where its transform is";
  rb.transform().SetPosition({2, 6, 0});
  s.Steps(2);
  EXPECT_FLOAT_EQ(rb.Position().x, 2) << "and follows its transform";
  rb.isKinematic = false;
  s.Seconds(0.5f);
  EXPECT_LT(rb.transform().Position().y, 5.0f);
  s.Seconds(3);
  EXPECT_NEAR(rb.transform().Position().y, 0.5f, 0.03f);
  EXPECT_NEAR(rb.transform().Position().x, 2, 0.05f);
}

TEST(Bodies, GravitySwitch) {
  Scene s;
  Rigidbody& rb = s.Body(s.Sphere("Ball", {0, 3, 0}, 0.5f));
  rb.useGravity = false;
  s.Seconds(1);
  EXPECT_FLOAT_EQ(rb.transform().Position().y, 3);
  rb.useGravity = true;
  s.Seconds(1);
  // There is no floor here, so a second of falling from 3 carries the ball below 0.
  EXPECT_LT(rb.transform().Position().y, 0);
}

TEST(Bodies, ImpulseAndTorqueWakeASleepingBody) {
  Scene s;
  s.Floor();
  // Placed at its resting height, so the four seconds are spent falling asleep rather than
  // dropping.
  Rigidbody& rb = s.Body(s.Box("Crate", {0, 0.5f, 0}, {1, 1, 1}));
  s.Seconds(4);
  ASSERT_TRUE(rb.IsSleeping());
  rb.AddForce({0, 5, 0}, ForceMode::Impulse);
  EXPECT_FALSE(rb.IsSleeping());
  EXPECT_NEAR(rb.Velocity().y, 5, 1e-4f) << "an impulse on mass 1 changes the speed by its size";
  s.Seconds(0.2f);
  // Rising at 5 for 0.2 s adds almost 1 to the starting 0.5, less a little for gravity, which
  // still clears 1.0.
  EXPECT_GT(rb.transform().Position().y, 1.0f);

  s.Seconds(4);
  ASSERT_TRUE(rb.IsSleeping());
  // A solid unit cube of mass 1 has inertia 1/6, so a twist of 2 gives about 12 rad/s before
  // damping, friction or a speed limit. The threshold of 0.5 leaves room for all of these.
  rb.AddTorque({0, 2, 0}, ForceMode::Impulse);
  s.Steps(1);
  EXPECT_GT(rb.AngularVelocity().y, 0.5f);
  s.Seconds(0.3f);
  EXPECT_GT(Quaternion::Angle(rb.transform().Rotation(), Quaternion::Identity()), 5.0f) << "it turns";
}

TEST(Bodies, ExplosionFallsOffWithDistanceAndStopsAtTheRadius) {
  struct Case {
    float distance;
    float expectedSpeed;  // impulse 10 on mass 1 within radius 4: 10 * (1 - d / 4)
  };
  // Distance counts to the ball's centre: at 3.9 the speed is 10 * (1 - 3.9 / 4) = 0.25, while its
  // near surface at 3.65 would give 0.875. At distance 0 there is no direction away from the
  // centre, so only the size of the speed is checked.
  const Case cases[] = {{0, 10}, {1, 7.5f}, {2, 5}, {3.9f, 0.25f}, {4.5f, 0}, {10, 0}};
  for (const Case& c : cases) {
    Scene s;
    Rigidbody& rb = s.Body(s.Sphere("Ball", {c.distance, 0, 0}, 0.25f));
    rb.useGravity = false;
    rb.AddExplosionForce(10, {0, 0, 0}, 4, 0, ForceMode::Impulse);
    EXPECT_NEAR(rb.Velocity().Magnitude(), c.expectedSpeed, 1e-3f) << "at distance " << c.distance;
    if (c.distance > 0 && c.expectedSpeed > 0) {
      EXPECT_GT(rb.Velocity().x, 0) << "away from the centre";
    }
  }
}

TEST(Bodies, ExplosionUpwardsModifierLifts) {
  Scene s;
  Rigidbody& rb = s.Body(s.Sphere("Ball", {2, 0, 0}, 0.25f));
  rb.useGravity = false;
  // Ball and blast share y = 0, so without the upwards modifier of 1 the push would run along x
  // alone.
  rb.AddExplosionForce(10, {0, 0, 0}, 4, 1, ForceMode::Impulse);
  EXPECT_GT(rb.Velocity().y, 1);
}

TEST(Bodies, KnockDownFromKinematicWithExplosionAndTorque) {
  Scene s;
  s.Floor();
  Rigidbody& rb = s.Body(s.Box("Plank", {0, 1, 0}, {0.2f, 2, 0.2f}));
  rb.isKinematic = true;
  rb.useGravity = false;
  s.Seconds(0.5f);
  EXPECT_FLOAT_EQ(rb.transform().Position().y, 1);
  rb.isKinematic = false;
  rb.useGravity = true;
  rb.AddExplosionForce(100, rb.transform().Position(), 1);
  // The twist about z tips the standing plank over. Lying flat, its centre is half its 0.2
  // thickness above the floor, at 0.1.
  rb.AddTorque({0, 0, 30}, ForceMode::Impulse);
  s.Seconds(3);
  EXPECT_LT(rb.transform().Position().y, 0.3f) << "it lies on the floor";
}

TEST(Bodies, ChildCollidersFormOneBodyAndMoveWithIt) {
  Scene s;
  s.Floor();
  GameObject& root = s.Object("Table", {0, 3, 0});
  // The body is added before any leg exists and the root has no collider of its own, so colliders
  // added later to children must still join it. Each leg reaches 0.5 below the root's height,
  // which is where the root comes to rest.
  Rigidbody& rb = root.AddComponent<Rigidbody>();
  for (float x : {-1.0f, 1.0f}) {
    GameObject& leg = s.Object("Leg", {x, 3, 0}, &root.transform());
    leg.AddComponent<BoxCollider>().size = {0.2f, 1, 0.2f};
  }
  s.Seconds(3);
  EXPECT_NEAR(rb.transform().Position().y, 0.5f, 0.05f) << "it stands on both legs";
  EXPECT_LT(Quaternion::Angle(rb.transform().Rotation(), Quaternion::Identity()), 2.0f);
}

TEST(Bodies, LayerMatrixLetsLayersPassThroughEachOther) {
  Scene s;
  auto& matrix = s.test.world().GetProject().collisionMatrix;
  // Each layer holds a bit mask of the layers it meets, so the pair 8 and 9 is cleared from both
  // sides.
  matrix[8] &= ~(1u << 9);
  matrix[9] &= ~(1u << 8);
  s.Floor().gameObject().SetLayer(9);
  Rigidbody& ghost = s.Body(s.Box("Ghost", {-2, 2, 0}, {1, 1, 1}));
  ghost.gameObject().SetLayer(8);
  // The crate keeps its default layer and lands on the same floor, which shows that only the one
  // pair was switched off.
  Rigidbody& crate = s.Body(s.Box("Crate", {2, 2, 0}, {1, 1, 1}));
  s.Seconds(2);
  EXPECT_LT(ghost.transform().Position().y, -2);
  EXPECT_NEAR(crate.transform().Position().y, 0.5f, 0.05f);
}

TEST(Bodies, DrawnPoseIsSmoothedBetweenSteps) {
  Scene s;
  Rigidbody& rb = s.Body(s.Sphere("Ball", {0, 0, 0}, 0.5f));
  rb.useGravity = false;
  rb.SetVelocity({1, 0, 0});
  // Frames of 0.01 s: one step every other frame, the transform moving in between.
  std::vector<float> xs;
  for (int i = 0; i < 8; ++i) {
    s.test.Step(1, 0.01f);
    xs.push_back(rb.transform().Position().x);
  }
  // At speed 1 each frame should advance 0.01. Unsmoothed, the frames would alternate between 0
  // and 0.02 and miss the tolerance. The first difference is skipped while the smoothing gets
  // going.
  for (size_t i = 2; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], 0.01f, 2e-3f) << "frame " << i;
}

TEST(Bodies, ACarriedBoxFollowsItsCarrierAndDropsWhereItIsLetGo) {
  Scene s;
  s.Floor();
  BoxCollider& box = s.Box("Box", {0, 0.5f, 2}, {1, 1, 1});
  Rigidbody& rb = s.Body(box);
  GameObject& rig = s.Object("CameraRig", {0, 1.6f, 0});
  s.Seconds(1);
  // Picked up: collider off, kinematic without gravity, a child of the camera rig.
  box.SetEnabled(false);
  rb.isKinematic = true;
  rb.useGravity = false;
  rb.transform().SetParent(&rig.transform());
  for (int i = 0; i < 50; ++i) {
    rig.transform().SetPosition({0.1f * float(i), 1.6f, 0});
    s.Steps(1);
  }
  // The last pass has i = 49, so the rig ends at x = 4.9. Parenting keeps the world pose, so the
  // box holds its height of 0.5 though the rig is at 1.6.
  EXPECT_NEAR(rb.Position().x, 4.9f, 1e-3f) << "the body goes where its carrier takes it";
  EXPECT_NEAR(rb.Position().y, 0.5f, 1e-3f);
  // Put down: collider on, dynamic with gravity, back at the root where it was.
  box.SetEnabled(true);
  rb.isKinematic = false;
  rb.useGravity = true;
  rb.transform().SetParent(nullptr);
  // Set after unparenting, so these are world coordinates. The carry moved the box 0.1 per 0.02 s
  // step, a speed of 5, and none of that may remain or it would land away from x = 4.9.
  rb.transform().SetPosition({4.9f, 2, 2});
  s.Seconds(2);
  EXPECT_NEAR(rb.transform().Position().x, 4.9f, 0.05f);
  EXPECT_NEAR(rb.transform().Position().y, 0.5f, 0.03f);
}

TEST(Bodies, NothingMovesWhileTimeStandsStill) {
  Scene s;
  Rigidbody& rb = s.Body(s.Sphere("Ball", {0, 5, 0}, 0.5f));
  // These steps give the ball speed, so the frozen part tests a moving body and not one at rest.
  s.Steps(5);
  Time::SetTimeScale(0);
  float y = rb.transform().Position().y;
  s.Steps(20);
  EXPECT_EQ(rb.transform().Position().y, y);
  Time::SetTimeScale(1);
  s.Steps(5);
  EXPECT_LT(rb.transform().Position().y, y);
}

TEST(Bodies, TheCentreOfMassIsTheMiddleOfTheColliders) {
  Scene s;
  s.Floor();
  // A key whose pivot is at its bottom: the box sits above the object's origin.
  BoxCollider& key = s.Box("Key", {2, 0, 0}, {0.2f, 0.5f, 0.2f});
  key.center = {0, 0.25f, 0};
  Rigidbody& rb = s.Body(key);
  EXPECT_NEAR(rb.Position().y, 0, 1e-4f);
  EXPECT_NEAR(rb.WorldCenterOfMass().y, 0.25f, 1e-4f);
  rb.useGravity = false;
  rb.AddExplosionForce(10, rb.transform().Position(), 1, 0, ForceMode::Impulse);
  // The blast is 0.25 below the centre of mass with radius 1, so the speed is 10 * (1 - 0.25) =
  // 7.5. Measured to the pivot it would be the full 10.
  EXPECT_NEAR(rb.Velocity().y, 7.5f, 1e-3f) << "pushed up from its pivot, a quarter of the radius below";
  rb.SetVelocity({});
  rb.useGravity = true;
  s.Seconds(2);
  EXPECT_NEAR(rb.transform().Position().y, 0, 0.02f) << "and it stands on its pivot again";
  EXPECT_LT(Quaternion::Angle(rb.transform().Rotation(), Quaternion::Identity()), 1.0f);
}

// Static colliders never meet each other: a pile of them at one spot (a template placed over
// and over at the origin) costs no broadphase pairs, while a body in the pile pairs with each.
TEST(Bodies, StaticCollidersPiledAtOneSpotMakeNoPairs) {
  Scene s;
  constexpr int kPile = 2000;
  // Every fourth crate is a trigger, so static triggers are covered too. No floor is made, which
  // leaves the counts to the pile and the ball.
  for (int i = 0; i < kPile; ++i) s.Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, i % 4 == 0);
  auto& ball = s.Sphere("Ball", {10, 0.5f, 0}, 0.4f);
  s.Body(ball).isKinematic = true;
  s.Steps(2);
  auto& bullet = s.test.world().Service<Engine::PhysicsSystem>()->Bullet();
  EXPECT_EQ(bullet.getPairCache()->getNumOverlappingPairs(), 0);
  ball.transform().SetPosition({0, 0.5f, 0});
  s.Steps(2);
  EXPECT_EQ(bullet.getPairCache()->getNumOverlappingPairs(), kPile);
}
