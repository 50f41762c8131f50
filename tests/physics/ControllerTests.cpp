/*
 * Walks a character controller through floors, walls, ledges, ramps and openings and checks where
 * it stops. PlacePlayer creates the capsule and a Walker, whose Update turns a fixed velocity and
 * its own falling speed into one Move per frame. The hits that come back are stored, and some of
 * them shove loose bodies. Tests using the fixture get a floor from SetUp and must call Player
 * before touching cc, walker or At. Tests that loop over cases build a fresh Scene for each.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PhysicsScene.h"

using namespace PhysicsTest;

namespace {
// Moves its controller by a fixed velocity plus gravity every frame, keeps the hits, and
// pushes loose bodies from the side as the player's push does.
class Walker : public Behaviour {
 public:
  Vector3 velocity;
  float fall = 0;
  // Grows for the walker's whole life and is not cleared between frames, so front() is the
  // earliest contact.
  std::vector<ControllerColliderHit> hits;

  void Update() override {
    auto* cc = GetComponent<CharacterController>();
    // On the ground the speed is held at -2, a steady push that keeps contact with the floor and
    // stops falling speed from piling up. In the air it builds by 15 per second: with frames of
    // 0.02 s, leaving a ledge gives -2.3, then -2.6.
    fall = cc->IsGrounded() ? -2.0f : fall - 15 * Time::DeltaTime();
    cc->Move((velocity + Vector3{0, fall, 0}) * Time::DeltaTime());
  }
  void OnControllerColliderHit(const ControllerColliderHit& hit) override {
    hits.push_back(hit);
    Rigidbody* body = hit.AttachedRigidbody();
    // Hits with no body or a kinematic one are left alone. So are moves pointing noticeably
    // downward, as otherwise standing or landing on a box would shove it.
    if (!body || body->isKinematic || hit.moveDirection.y < -0.3f) return;
    // Replaces the body's velocity instead of adding to it, and drops the vertical part, so
    // repeated hits do not build up speed.
    body->SetVelocity(Vector3{hit.moveDirection.x, 0, hit.moveDirection.z} * 2);
  }
  static void Reflect(TypeBuilder<Walker>&) {}
};

// The player: a capsule of radius 0.4 with a Walker.
Walker& PlacePlayer(Scene& s, Vector3 at, Vector3 velocity) {
  // The registry is global and outlives each scene, so the type is added only by the first call.
  if (!TypeRegistry::Global().Find(typeid(Walker))) TypeRegistry::Global().Add<Walker>("Walker");
  GameObject& o = s.Object("Player", at);
  // Walker's Update uses the controller on its own object without a null check, so it has to be
  // there before the first frame.
  o.AddComponent<CharacterController>().radius = 0.4f;
  Walker& walker = o.AddComponent<Walker>();
  walker.velocity = velocity;
  return walker;
}

// A ramp rising toward +z from z = 2 at `degrees`.
void Ramp(Scene& s, float degrees) {
  BoxCollider& ramp = s.Box("Ramp", {0, 0, 0}, {6, 0.2f, 12});
  ramp.transform().SetRotation(Quaternion::Euler(-degrees, 0, 0));
  float a = degrees * Mathf::Deg2Rad;
  // Puts the centre half the length (6) up the slope and half the thickness (0.1) below the
  // surface, so the lower edge of the top face meets the floor at y = 0. At 30 degrees the centre
  // is at y = 2.91, z = 7.20, and that edge is at z = 1.95.
  ramp.transform().SetPosition({0, 6 * std::sin(a) - 0.1f * std::cos(a), 2 + 6 * std::cos(a)});
}

struct Controller : ::testing::Test {
  Scene s;
  CharacterController* cc = nullptr;
  Walker* walker = nullptr;

  void SetUp() override { s.Floor(); }
  void Player(Vector3 at, Vector3 velocity) {
    walker = &PlacePlayer(s, at, velocity);
    cc = walker->GetComponent<CharacterController>();
  }
  Vector3 At() const { return cc->transform().Position(); }
};
}  // namespace

TEST(ControllerRest, RestsOneSkinAboveTheFloorWhereverItStarts) {
  // The starts cover a long drop, a short one, feet exactly on the floor and feet 0.03 inside it.
  // The last two must be lifted to reach the skin gap.
  for (float startY : {3.0f, 1.2f, 1.0f, 0.97f}) {
    Scene s;
    s.Floor();
    auto& cc = *PlacePlayer(s, {0, startY, 0}, {}).GetComponent<CharacterController>();
    s.Seconds(1.5f);
    EXPECT_NEAR(cc.transform().Position().y, 1 + cc.skinWidth, 0.005f) << "from " << startY;
    EXPECT_TRUE(cc.IsGrounded()) << "from " << startY;
  }
}

TEST_F(Controller, SlidesAlongAWall) {
  s.Box("Wall", {0, 1.5f, 2}, {20, 3, 0.2f});
  Player({0, 1, 0}, {2, 0, 2});
  s.Seconds(2);
  // The wall's near face is at z = 1.9 and the capsule's radius is 0.4, so its centre can go no
  // further than 1.5.
  EXPECT_LT(At().z, 1.9f - 0.4f + 0.01f) << "the wall holds it";
  EXPECT_GT(At().z, 1.9f - 0.4f - 0.15f) << "it stays against the wall";
  EXPECT_GT(At().x, 3.6f) << "and slides along it";
  EXPECT_NEAR(cc->Velocity().x, 2, 0.1f);
  EXPECT_NEAR(cc->Velocity().z, 0, 0.1f);
}

TEST(ControllerSteps, ClimbsLedgesUpToTheStepOffset) {
  struct Case {
    float ledge;
    bool climbs;
  };
  for (Case c : {Case{0.2f, true}, Case{0.28f, true}, Case{0.45f, false}, Case{1, false}}) {
    Scene s;
    s.Floor();
    // The ledge starts at z = 2 with its top at c.ledge, so a blocked capsule stops near z = 1.6
    // and a climbing one ends with its centre near 1 + c.ledge.
    s.Box("Ledge", {0, c.ledge / 2, 4}, {6, c.ledge, 4});
    GameObject& o = PlacePlayer(s, {0, 1.05f, 0}, {0, 0, 2}).gameObject();
    auto& cc = *o.GetComponent<CharacterController>();
    s.Seconds(3);
    Vector3 at = o.transform().Position();
    if (c.climbs) {
      EXPECT_GT(at.z, 3) << "ledge " << c.ledge;
      EXPECT_NEAR(at.y, 1 + c.ledge, cc.skinWidth + 0.03f) << "ledge " << c.ledge;
    } else {
      EXPECT_LT(at.z, 2 - 0.4f + 0.01f) << "ledge " << c.ledge;
      EXPECT_NEAR(at.y, 1, cc.skinWidth + 0.03f) << "ledge " << c.ledge;
    }
  }
}

TEST(ControllerSteps, WalksUpGentleSlopesAndIsStoppedBySteepOnes) {
  for (float degrees : {20.0f, 35.0f, 55.0f, 70.0f}) {
    Scene s;
    s.Floor();
    Ramp(s, degrees);
    GameObject& o = PlacePlayer(s, {0, 1.05f, 0}, {0, 0, 2}).gameObject();
    auto& cc = *o.GetComponent<CharacterController>();
    s.Seconds(3);
    float y = o.transform().Position().y;
    // The controller's own slopeLimit picks the expected outcome. At 20 degrees about two of the
    // three seconds are spent on the ramp, which lifts the centre roughly 1.4 above its resting
    // height of 1.
    if (degrees < cc.slopeLimit) EXPECT_GT(y, 2) << degrees << " degrees: it walks up";
    else EXPECT_LT(y, 1.35f) << degrees << " degrees: it stays at the foot";
  }
}

TEST_F(Controller, SlidesDownASteepSlope) {
  Ramp(s, 60);
  // The walker has no velocity of its own, so any motion along z comes from the slope turning its
  // fall aside.
  Player({0, 5.8f, 4}, {});  // above the slope where its surface is 3.5 high
  s.Seconds(2);
  EXPECT_LT(At().z, 3) << "it slides down toward the foot";
  EXPECT_LT(At().y, 3.5f);
}

TEST_F(Controller, ReportsItsHitsWithTheOtherColliderNormalAndDirection) {
  BoxCollider& wall = s.Box("Wall", {0, 1.5f, 2}, {20, 3, 0.2f});
  Player({0, 1.05f, 0}, {0, 0, 3});
  s.Seconds(1);
  bool sawWall = false, sawFloor = false;
  for (auto& h : walker->hits) {
    if (h.collider.Get() == &wall) {
      sawWall = true;
      EXPECT_NEAR(h.normal.z, -1, 0.05f);
      EXPECT_NEAR(h.point.z, 1.9f, 0.05f);
      // The requested move mixes 3 forward with 2 down, which as a unit direction has z of about
      // 0.83.
      EXPECT_GT(h.moveDirection.z, 0.5f);
    }
    if (h.collider && h.collider->gameObject().Name() == "Floor") sawFloor = true;
    EXPECT_TRUE(h.controller.Get() == cc);
  }
  EXPECT_TRUE(sawWall);
  EXPECT_TRUE(sawFloor);
}

TEST_F(Controller, PushesALooseBoxFromTheSide) {
  Rigidbody& box = s.Body(s.Box("Box", {0, 0.5f, 2}, {1, 1, 1}));
  Player({0, 1.05f, 0}, {0, 0, 2});
  s.Seconds(1.5f);
  EXPECT_GT(box.transform().Position().z, 2.5f) << "walking into it shoves it";
}

TEST_F(Controller, DoesNotPushALooseBoxWhenLandingOnIt) {
  Rigidbody& under = s.Body(s.Box("Box", {0, 0.5f, 0}, {1, 1, 1}));
  s.Seconds(1);
  Player({0, 3, 0}, {});
  s.Seconds(1.5f);
  EXPECT_NEAR(At().y, 2, 0.15f) << "it lands on the box";
  ASSERT_FALSE(walker->hits.empty());
  // The first hit is the landing itself. Its direction is almost straight down, past the walker's
  // -0.3 limit, so the box gets no shove.
  EXPECT_LT(walker->hits.front().moveDirection.y, -0.9f);
  EXPECT_NEAR(under.transform().Position().x, 0, 0.01f);
  EXPECT_NEAR(under.transform().Position().z, 0, 0.01f);
}

TEST_F(Controller, DisabledItLeavesTheWorldAndCanBePlacedFreely) {
  BoxCollider& wall = s.Box("Wall", {0, 1.5f, 2}, {20, 3, 0.2f});
  Player({0, 1.05f, 0}, {});
  s.Steps(2);
  cc->SetEnabled(false);
  // The walker is switched off as well, so that its Update makes no further Move calls.
  walker->SetEnabled(false);
  cc->transform().SetPosition({0, 1.05f, 2});  // right inside the wall
  EXPECT_EQ(cc->Move({0, 0, 1}), CollisionFlags::None);
  EXPECT_EQ(At().z, 2) << "a disabled controller does not move";
  RaycastHit hit;
  // The capsule would reach from z = 1.6, in front of the wall's face at 1.9, so hitting the wall
  // proves the ray did not meet the controller.
  ASSERT_TRUE(Physics::Raycast({0, 1, -3}, {0, 0, 1}, hit, 10));
  EXPECT_TRUE(hit.collider.Get() == &wall) << "it is out of the world";
  cc->transform().SetPosition({0, 1.05f, 5});
  cc->SetEnabled(true);
  walker->SetEnabled(true);
  s.Steps(2);
  EXPECT_NEAR(At().z, 5, 1e-4f);
  ASSERT_TRUE(Physics::Raycast({0, 1, 8}, {0, 0, -1}, hit, 10));
  EXPECT_TRUE(hit.collider.Get() == cc) << "back in the world where it was placed";
}

TEST_F(Controller, HeightChangesAtRunTime) {
  s.Box("Beam", {0, 1.75f, 2}, {20, 0.5f, 1});
  Player({0, 1.05f, 0}, {0, 0, 2});
  s.Seconds(1.5f);
  EXPECT_LT(At().z, 1.2f) << "too tall to pass under the beam";
  cc->height = 1.2f;
  // Lowering the centre by 0.4 keeps the feet where they were: -0.4 - 0.6 = -1, as with height 2.
  // The top drops to about 1.2, below the beam's underside at 1.5.
  cc->center = {0, -0.4f, 0};
  s.Seconds(2);
  EXPECT_GT(At().z, 3) << "crouched, it passes";
}

TEST_F(Controller, StandingUpUnderALowCeilingKeepsItsFeetOnTheFloor) {
  s.Box("Landing", {0, 1.9f, 0}, {6, 0.2f, 6});  // its underside 1.8 m up, lower than the capsule
  Player({0, 1.05f, 0}, {});
  cc->height = 1.2f;
  cc->center = {0, -0.4f, 0};
  s.Seconds(0.5f);
  // Standing up makes the capsule overlap the ceiling with no room to fit. It must not be resolved
  // by pushing the feet down through the floor.
  cc->height = 2;
  cc->center = {};
  s.Seconds(0.5f);
  EXPECT_GE(At().y - 1, -0.01f) << "the grown capsule is not pushed into the floor";
}

TEST_F(Controller, TriggerVolumesNeitherBlockNorCarryIt) {
  s.Box("Ledge", {0, 0.14f, 4}, {6, 0.28f, 4});
  s.Box("ItemZone", {0, 1, 2}, {6, 2, 4}, true);  // the ledge's edge lies inside a trigger
  Player({0, 1.05f, 0}, {0, 0, 2});
  s.Seconds(3);
  EXPECT_GT(At().z, 3);
  EXPECT_NEAR(At().y, 1.28f + cc->skinWidth, 0.01f);
}

TEST_F(Controller, WalksThroughADoorwayAtAnAngle) {
  // A wall across z = 3 with a 1 m gap around x = 0; the player comes in off-centre.
  s.Box("WallLeft", {-3, 1.5f, 3}, {5, 3, 0.3f});
  s.Box("WallRight", {3, 1.5f, 3}, {5, 3, 0.3f});
  // The capsule is 0.8 wide in a 1 m gap, so its centre must be within 0.1 of x = 0. On reaching
  // the wall it is still near x = 0.23, so it has to slide off the right-hand corner.
  Player({0.6f, 1.1f, 0}, {-0.3f, 0, 2});
  s.Seconds(3);
  EXPECT_GT(At().z, 4) << "through the gap";
  EXPECT_LT(std::fabs(At().x), 1.0f);
}

TEST_F(Controller, ACeilingStopsAJump) {
  s.Box("Ceiling", {0, 2.6f, 0}, {4, 0.2f, 4});
  Player({0, 1.1f, 0}, {});
  s.Seconds(0.5f);
  // With the walker off, the single Move below is the only motion, and its flags describe just
  // that upward push.
  walker->SetEnabled(false);
  CollisionFlags flags = cc->Move({0, 1, 0});
  EXPECT_TRUE(Any(flags, CollisionFlags::Above));
  EXPECT_NEAR(At().y + 1, 2.5f - cc->skinWidth, 0.01f) << "the top of the capsule stops under the ceiling";
}

TEST_F(Controller, WalksUnderALintelJustAboveItsHead) {
  // The doorway's top is lower than the capsule lifted by its step offset.
  s.Box("WallLeft", {-3, 1.5f, 3}, {5, 3, 0.3f});
  s.Box("WallRight", {3, 1.5f, 3}, {5, 3, 0.3f});
  s.Box("Lintel", {0, 2.6f, 3}, {1.2f, 0.8f, 0.3f});
  // The lintel's underside is at 2.2 and the standing capsule's top is one skin above 2. A step up
  // that meets the lintel must not cancel the plain forward move.
  Player({0, 1.1f, 0}, {0, 0, 2});
  s.Seconds(3);
  EXPECT_GT(At().z, 4) << "under the lintel";
}
