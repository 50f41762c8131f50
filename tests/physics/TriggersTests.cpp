#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsScene.h"

using namespace PhysicsTest;

namespace {
// Writes every trigger report it gets, with the frame it came in.
class TriggerLog : public Behaviour {
 public:
  static inline std::vector<std::string>* sink = nullptr;
  void OnTriggerEnter(Collider& other) override { Write("enter", other); }
  void OnTriggerExit(Collider& other) override { Write("exit", other); }
  static void Reflect(TypeBuilder<TriggerLog>&) {}

 private:
  void Write(const char* what, Collider& other) {
    sink->push_back(Concat(Time::FrameCount(), " ", gameObject().Name(), " ", what, " ", other.gameObject().Name()));
  }
};

struct Triggers : ::testing::Test {
  static void SetUpTestSuite() {
    if (!TypeRegistry::Global().Find(typeid(TriggerLog))) TypeRegistry::Global().Add<TriggerLog>("TriggerLog");
  }
  Scene s;
  std::vector<std::string> log;
  BoxCollider* zone = nullptr;
  SphereCollider* ball = nullptr;

  void SetUp() override {
    TriggerLog::sink = &log;
    // A trigger box spanning x in [2, 3] and a kinematic ball of radius 0.5 that the test moves.
    zone = &s.Box("Zone", {2.5f, 0, 0}, {1, 1, 1}, true);
    zone->gameObject().AddComponent<TriggerLog>();
    ball = &s.Sphere("Ball", {0, 0, 0}, 0.5f);
    s.Body(*ball).isKinematic = true;
    ball->gameObject().AddComponent<TriggerLog>();
  }
  void BallAt(float x) {
    ball->transform().SetPosition({x, 0, 0});
    s.Steps(1);
  }
};
}  // namespace

TEST_F(Triggers, EntryAndExitReachBothObjectsInTheStepTheyHappen) {
  // Frame k puts the ball at 0.05 + 0.1 k: it overlaps from x = 1.55 (frame 15) until
  // x = 3.45, and is out at 3.55 (frame 35).
  for (int k = 1; k <= 40; ++k) BallAt(0.05f + 0.1f * float(k));
  std::vector<std::string> expected = {"15 Zone enter Ball", "15 Ball enter Zone", "35 Zone exit Ball",
                                       "35 Ball exit Zone"};
  EXPECT_EQ(log, expected);
}

TEST_F(Triggers, StaticThingsReportNothingToEachOther) {
  s.Box("Wall", {2.5f, 0, 0}, {0.2f, 3, 3}).gameObject().AddComponent<TriggerLog>();
  s.Steps(5);
  EXPECT_TRUE(log.empty());
}

TEST_F(Triggers, DisablingTheColliderEndsContactSilentlyAndReturningEntersAgain) {
  BallAt(2.5f);
  ASSERT_EQ(log.size(), 2u);
  ball->SetEnabled(false);
  s.Steps(3);
  EXPECT_EQ(log.size(), 2u) << "no exit for a collider switched off";
  ball->SetEnabled(true);
  s.Steps(1);
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[2], "5 Zone enter Ball");
}

TEST_F(Triggers, DeactivatingEitherObjectEndsContactSilently) {
  for (GameObject* hidden : {&ball->gameObject(), &zone->gameObject()}) {
    log.clear();
    BallAt(2.5f);
    hidden->SetActive(false);
    s.Steps(2);
    hidden->SetActive(true);
    s.Steps(1);
    BallAt(0);
    std::vector<std::string> names;
    for (auto& line : log) names.push_back(line.substr(line.find(' ') + 1));
    // Both objects hear of each contact; which first follows the order they joined the world.
    for (size_t i = 0; i + 1 < names.size(); i += 2) std::sort(names.begin() + long(i), names.begin() + long(i) + 2);
    // Entry, a silent gap while hidden, entry again on return, then one real exit.
    EXPECT_EQ(names, (std::vector<std::string>{"Ball enter Zone", "Zone enter Ball", "Ball enter Zone",
                                               "Zone enter Ball", "Ball exit Zone", "Zone exit Ball"}))
        << hidden->Name();
  }
}

TEST_F(Triggers, SwitchingTheTriggerOffAfterEntryGivesNoExit) {
  BallAt(2.5f);
  zone->SetEnabled(false);
  BallAt(6);
  zone->SetEnabled(true);
  s.Steps(2);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(Triggers, ADynamicBodyFallingThroughATrigger) {
  log.clear();
  auto& drop = s.Sphere("Drop", {-5, 3, 0}, 0.25f);
  s.Body(drop);
  drop.gameObject().AddComponent<TriggerLog>();
  auto& pit = s.Box("Pit", {-5, 0, 0}, {2, 0.5f, 2}, true);
  pit.gameObject().AddComponent<TriggerLog>();
  s.Seconds(1.5f);
  ASSERT_EQ(log.size(), 4u);
  EXPECT_NE(log[0].find("enter"), std::string::npos);
  EXPECT_NE(log[3].find("exit"), std::string::npos);
}

TEST_F(Triggers, TheOtherColliderIsTheOneThatTouchedAndTheBodyHearsToo) {
  // A body with two colliders: only the far one reaches the zone.
  GameObject& cart = s.Object("Cart", {0, 0, 0});
  cart.AddComponent<TriggerLog>();
  s.Body(cart.AddComponent<BoxCollider>()).isKinematic = true;
  GameObject& pole = s.Object("Pole", {2.1f, 0, 0}, &cart.transform());
  pole.AddComponent<SphereCollider>().radius = 0.2f;
  s.Steps(1);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "1 Zone enter Pole");
  EXPECT_EQ(log[1], "1 Cart enter Zone");
}

TEST_F(Triggers, ATriggerCarriedByABodyEntersWhatItReaches) {
  log.clear();
  GameObject& cart = s.Object("Cart", {-6, 0, 0});
  s.Body(cart.AddComponent<SphereCollider>()).isKinematic = true;
  GameObject& sensor = s.Object("Sensor", {-5, 0, 0}, &cart.transform());
  sensor.AddComponent<SphereCollider>().isTrigger = true;
  sensor.AddComponent<TriggerLog>();
  s.Box("Post", {-3, 0, 0}, {0.2f, 2, 2});
  for (int i = 0; i < 20; ++i) {
    cart.transform().SetPosition({-6 + 0.1f * float(i + 1), 0, 0});
    s.Steps(1);
  }
  // The sensor's front (cart + 1.5) reaches the post's face (x = -3.1) with the cart at -4.6.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "14 Sensor enter Post");
}

namespace {
enum class Shape { Box, Sphere, Capsule, Mesh };
const char* Name(Shape s) {
  const char* names[] = {"box", "sphere", "capsule", "mesh"};
  return names[int(s)];
}

// A closed cube of side `side` around the origin, wound clockwise seen from outside.
void Cube(MeshCollider& mesh, float side) {
  float h = side / 2;
  for (int i = 0; i < 8; ++i) mesh.vertices.push_back({i & 1 ? h : -h, i & 2 ? h : -h, i & 4 ? h : -h});
  mesh.triangles = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                    2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
}

// A collider of `shape` about `size` across.
Collider& AddShape(GameObject& o, Shape shape, float size) {
  switch (shape) {
    case Shape::Box: {
      auto& b = o.AddComponent<BoxCollider>();
      b.size = Vector3::One() * size;
      return b;
    }
    case Shape::Sphere: {
      auto& sp = o.AddComponent<SphereCollider>();
      sp.radius = size / 2;
      return sp;
    }
    case Shape::Capsule: {
      auto& c = o.AddComponent<CapsuleCollider>();
      c.radius = size / 3, c.height = size;
      return c;
    }
    case Shape::Mesh: {
      auto& m = o.AddComponent<MeshCollider>();
      Cube(m, size);
      return m;
    }
  }
  return o.AddComponent<BoxCollider>();
}
}  // namespace

// Every shape sees every other as a trigger: a mover resting inside from the first frame
// (asleep, for a dynamic body), taken out, and walked back in. A mesh moves only on a
// kinematic body; as a trigger it stands for its solid hull.
TEST(TriggerShapes, EveryPairEntersRestsAndLeaves) {
  if (!TypeRegistry::Global().Find(typeid(TriggerLog))) TypeRegistry::Global().Add<TriggerLog>("TriggerLog");
  const Shape shapes[] = {Shape::Box, Shape::Sphere, Shape::Capsule, Shape::Mesh};
  for (Shape zoneShape : shapes)
    for (Shape moverShape : shapes) {
      std::vector<std::string> log;
      TriggerLog::sink = &log;
      Scene s;
      s.Floor();
      GameObject& zone = s.Object("Zone", {0, 1, 0});
      AddShape(zone, zoneShape, 2).isTrigger = true;
      zone.AddComponent<TriggerLog>();
      GameObject& mover = s.Object("Mover", {0, 0.25f, 0});
      AddShape(mover, moverShape, 0.5f);
      mover.AddComponent<TriggerLog>();
      s.Body(*mover.GetComponent<Collider>()).isKinematic = moverShape == Shape::Mesh;
      s.Steps(150);
      auto* body = mover.GetComponent<Rigidbody>();
      bool slept = moverShape == Shape::Mesh || body->IsSleeping();
      body->isKinematic = true;
      mover.transform().SetPosition({5, 0.25f, 0});
      s.Steps(1);  // frame 151: out
      for (int k = 1; k <= 50; ++k) {
        mover.transform().SetPosition({5 - 0.1f * float(k), 0.25f, 0});
        s.Steps(1);
      }
      std::string pair = std::string(Name(moverShape)) + " in " + Name(zoneShape);
      EXPECT_TRUE(slept) << pair << ": the body should have come to rest";
      std::string all;
      for (auto& line : log) all += line + "; ";
      if (log.size() != 6u) {
        ADD_FAILURE() << pair << ": " << all;
        continue;
      }
      EXPECT_EQ(log[0], "1 Zone enter Mover") << pair;
      EXPECT_EQ(log[1], "1 Mover enter Zone") << pair;
      EXPECT_EQ(log[2], "151 Zone exit Mover") << pair;
      EXPECT_EQ(log[3], "151 Mover exit Zone") << pair;
      EXPECT_NE(log[4].find(" Zone enter Mover"), std::string::npos) << pair;
      int back = std::stoi(log[4]);
      EXPECT_TRUE(back > 151 && back <= 201) << pair << ": " << log[4];
      EXPECT_EQ(log[5], std::to_string(back) + " Mover enter Zone") << pair;
    }
}
