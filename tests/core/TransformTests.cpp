/*
 * Checks rotation conventions and how placement passes through a parent chain. The Euler and
 * Rotation tests work on plain values, while the Hierarchy tests create objects in a TestWorld and
 * read world and local placement back. Vectors are compared through ExpectNear, which allows a
 * small error on each axis, since the results pass through floating-point rotation.
 */
#include <gtest/gtest.h>

#include "testkit/TestWorld.h"

using namespace Platform;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Euler, ReadsBackInZeroTo360) {
  // Angles come back wrapped: -30 reads as 330, and 725 as 5 after two full turns. The comparison
  // is plain, so 359.999 would not pass for 0.
  struct Case {
    Vector3 in, out;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}},         {{-30, 0, 0}, {330, 0, 0}},    {{10, -90, 0}, {10, 270, 0}},
      {{45, 180, 30}, {45, 180, 30}}, {{0, 360, 0}, {0, 0, 0}},      {{0, 0, -5}, {0, 0, 355}},
      {{80, 725, 0}, {80, 5, 0}},     {{20, 30, 40}, {20, 30, 40}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    ExpectNear(Quaternion::Euler(c.in).EulerAngles(), c.out);
  }
}

TEST(Euler, PositivePitchLooksDownAndYawTurnsRight) {
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
  // Z applies first, then X, then Y.
  Quaternion zxy = Quaternion::Euler(0, 90, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 45);
  // Compares by angle and not by component, because a quaternion and its negation describe the
  // same rotation.
  EXPECT_LT(Quaternion::Angle(Quaternion::Euler(30, 90, 45), zxy), 0.01f);
}

TEST(Rotation, LookRotationAndSlerp) {
  Quaternion look = Quaternion::LookRotation({1, 0, 1});
  ExpectNear(look * Vector3::Forward(), Vector3{1, 0, 1}.Normalized());
  // The direction is horizontal, so looking along it needs yaw alone and up stays up.
  ExpectNear(look * Vector3::Up(), Vector3::Up());
  Quaternion half = Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 0.5f);
  ExpectNear(half.EulerAngles(), {0, 45, 0});
}

class Hierarchy : public ::testing::Test {
 protected:
  TestKit::TestWorld tw;
};

TEST_F(Hierarchy, WorldPlacementThroughParents) {
  auto& parent = GameObject::Create("parent");
  parent.transform().SetLocalPosition({1, 0, 0});
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  auto& child = GameObject::Create("child", &parent.transform());
  child.transform().SetLocalPosition({0, 0, 1});
  // Scale, then rotate, then move: (0,0,1) doubles to (0,0,2), the 90 degree yaw turns it to
  // (2,0,0), and the parent's (1,0,0) makes (3,0,0).
  ExpectNear(child.transform().Position(), {3, 0, 0});
  ExpectNear(child.transform().Forward(), Vector3::Right());
  ExpectNear(parent.transform().InverseTransformPoint({3, 0, 0}), {0, 0, 1});
  ExpectNear(child.transform().LossyScale(), {2, 2, 2});
  child.transform().SetPosition({1, 5, 0});
  // The inverse path: (1,5,0) minus the parent's position is (0,5,0), yaw leaves it alone, and
  // halving gives 2.5.
  ExpectNear(child.transform().LocalPosition(), {0, 2.5f, 0});
}

TEST_F(Hierarchy, ReparentingKeepsOrResetsTheWorldPlacement) {
  auto& a = GameObject::Create("a");
  a.transform().SetPosition({10, 0, 0});
  a.transform().SetEulerAngles({0, 90, 0});
  auto& kept = GameObject::Create("kept");
  kept.transform().SetPosition({0, 1, 0});
  // True keeps the world placement, so the local values are recomputed to cancel the new parent's.
  kept.transform().SetParent(&a.transform(), true);
  ExpectNear(kept.transform().Position(), {0, 1, 0});
  ExpectNear(kept.transform().EulerAngles(), {0, 0, 0});

  auto& reset = GameObject::Create("reset");
  reset.transform().SetLocalPosition({0, 0, 1});
  reset.transform().SetParent(&a.transform(), false);
  ExpectNear(reset.transform().LocalPosition(), {0, 0, 1});
  // False keeps the local values instead: (0,0,1) turned by the parent's yaw is (1,0,0), added to
  // (10,0,0).
  ExpectNear(reset.transform().Position(), {11, 0, 0});
  EXPECT_EQ(a.transform().ChildCount(), 2);
  EXPECT_EQ(reset.transform().GetSiblingIndex(), 1);
  // Without the second argument the world placement is kept, so the position stays at 11.
  reset.transform().SetParent(nullptr);
  ExpectNear(reset.transform().Position(), {11, 0, 0});
  EXPECT_EQ(a.transform().ChildCount(), 1);
}

TEST_F(Hierarchy, ReparentingUnderAnInactiveParentDeactivates) {
  auto& off = GameObject::Create("off");
  off.SetActive(false);
  auto& o = GameObject::Create("o");
  // The object's own flag is untouched; it follows the inactive parent and is active again once
  // detached.
  o.transform().SetParent(&off.transform());
  EXPECT_FALSE(o.ActiveInHierarchy());
  o.transform().SetParent(nullptr);
  EXPECT_TRUE(o.ActiveInHierarchy());
}

}  // namespace
