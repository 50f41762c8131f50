// The animator as the demons use it: a locomotion blend, attack and death triggers, hit
// reactions on a bool, and a controller swapped for the demon's body type.
#include <nlohmann/json.hpp>

#include "AnimationWorld.h"
#include "engine/scene/Snapshot.h"

using namespace Platform;

namespace {

// The fixture clips put the demon's "Body" at x = 0 (idle), 1 (walk), 3 (run) or 7 (crawl),
// and at y = 5 (attack), -2 (hit) or -1 (die).
class DemonAnimator : public AnimationWorld {
 protected:
  DemonAnimator() {
    // Body hangs under the object that carries the animator, so its local position shows directly
    // what the clips write.
    GameObject& demon = Make("Demon");
    body = &Make("Body", &demon).transform();
    animator = &demon.AddComponent<Animator>();
    animator->controller = Load<AnimatorController>("controllers/demon_walking.json");
  }
  Vector3 Body() const { return body->LocalPosition(); }

  Transform* body = nullptr;
  Animator* animator = nullptr;
};

TEST_F(DemonAnimator, BlendsIdleWalkAndRunByLocomotion) {
  // The expected x is interpolated between neighbouring clips: 2.75 is halfway from 1.5 (walk, x
  // 1) to 4 (run, x 3), giving 2, and 0.75 gives 0.5 likewise. 9 and -1 lie beyond the ends and
  // hold the run and idle poses.
  struct Case {
    float locomotion, x;
  } cases[] = {{0, 0}, {0.75f, 0.5f}, {1.5f, 1}, {2.75f, 2}, {4, 3}, {9, 3}, {-1, 0}};
  for (const Case& c : cases) {
    animator->SetFloat("locomotion", c.locomotion);
    Step();
    EXPECT_FLOAT_EQ(Body().x, c.x) << "locomotion " << c.locomotion;
  }
  EXPECT_EQ(animator->CurrentStateName(), "Locomotion");
}

TEST_F(DemonAnimator, ATriggerFiresOneTransitionAndIsConsumed) {
  Step();
  animator->SetTrigger("MeeleeAttack");
  Step();
  EXPECT_EQ(animator->CurrentStateName(), "Attack");
  EXPECT_FLOAT_EQ(Body().y, 5);
  // 16 steps of 0.125 s make 2 s, more than the one-second attack plus its 0.5 s fade.
  Step(16);  // the attack's exit time and cross-fade are over
  EXPECT_EQ(animator->CurrentStateName(), "Locomotion");
  // A trigger left set would start a second attack in this further stretch.
  Step(16);
  EXPECT_EQ(animator->CurrentStateName(), "Locomotion") << "the trigger did not fire twice";
  EXPECT_FLOAT_EQ(Body().y, 0);
}

TEST_F(DemonAnimator, LeavesAStateAfterItsExitTimeWithACrossFade) {
  animator->SetTrigger("MeeleeAttack");
  Step();  // enters Attack at its start
  // The step before only entered the state at time 0, so these seven bring it to 0.875 s, one step
  // short of the exit time.
  Step(7);  // 0.875 of the one-second attack
  EXPECT_FALSE(animator->IsInTransition());
  // The eighth step reaches 1 s and starts the fade at weight zero, so Body still has the full
  // attack pose.
  Step();
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_EQ(animator->NextStateName(), "Locomotion");
  EXPECT_FLOAT_EQ(Body().y, 5);
  // 0.25 s of the 0.5 s fade mixes y 5 and y 0 equally.
  Step(2);  // half of the 0.5 s fade
  EXPECT_FLOAT_EQ(Body().y, 2.5f);
  Step(2);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_EQ(animator->CurrentStateName(), "Locomotion");
  EXPECT_FLOAT_EQ(Body().y, 0);
}

TEST_F(DemonAnimator, ABoolHoldsAStateUntilItIsCleared) {
  animator->SetBool("GetDamage", true);
  Step();
  // Hit is entered by a fade, so after one step it is still the next state; four more steps
  // complete it.
  EXPECT_EQ(animator->NextStateName(), "Hit");
  Step(4);
  EXPECT_EQ(animator->CurrentStateName(), "Hit");
  EXPECT_FLOAT_EQ(Body().y, -2);
  Step(8);
  EXPECT_EQ(animator->CurrentStateName(), "Hit");
  animator->SetBool("GetDamage", false);
  Step();
  EXPECT_EQ(animator->CurrentStateName(), "Locomotion");
  EXPECT_FALSE(animator->GetBool("GetDamage"));
}

TEST_F(DemonAnimator, DeathComesFromAnyStateAndIsFinal) {
  animator->SetTrigger("MeeleeAttack");
  // One step to enter, then eight to reach the exit time: the fade to Locomotion has just begun.
  Step(9);  // fading out of the attack
  ASSERT_TRUE(animator->IsInTransition());
  // Death must break into a running fade and take over at once, without a fade of its own.
  animator->SetTrigger("Die");
  Step();
  EXPECT_EQ(animator->CurrentStateName(), "Die");
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_FLOAT_EQ(Body().y, -1);
  // Setting both triggers again checks that Die has no way out, not even into itself.
  animator->SetTrigger("Die");
  animator->SetTrigger("MeeleeAttack");
  Step(20);
  EXPECT_EQ(animator->CurrentStateName(), "Die");
}

TEST_F(DemonAnimator, ASwappedControllerStartsFresh) {
  animator->SetFloat("locomotion", 4);
  animator->SetBool("Burning", true);
  Step(3);
  EXPECT_FLOAT_EQ(Body().x, 3);
  animator->controller = Load<AnimatorController>("controllers/demon_crawling.json");
  // Read before any Step: the swap already shows in queries made straight after the assignment.
  EXPECT_EQ(animator->CurrentStateName(), "Crawl");
  EXPECT_FLOAT_EQ(animator->GetFloat("locomotion"), 2) << "the new controller's default, not the old value";
  Step();
  EXPECT_FLOAT_EQ(Body().x, 7);
  // This read also empties the list, so the next one holds only what the missing parameter causes.
  EXPECT_TRUE(Warnings().empty());
  for (int i = 0; i < 3; ++i) animator->SetBool("Burning", true);
  auto warnings = Warnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("has no parameter \"Burning\" in controllers/demon_crawling.json"), std::string::npos)
      << warnings[0];
}

TEST_F(DemonAnimator, WrongNamesAndTypesWarnOnceEach) {
  // The second round repeats the same three mistakes, an unknown name, a float set on a trigger
  // and a bool read from a float, and must add no warnings.
  for (int i = 0; i < 2; ++i) {
    animator->SetFloat("speed", 1);
    animator->SetFloat("Attack", 1);
    EXPECT_FALSE(animator->GetBool("locomotion"));
  }
  auto warnings = Warnings();
  ASSERT_EQ(warnings.size(), 3u);
  // Warnings come in call order, so index 1 belongs to the second mistake.
  EXPECT_NE(warnings[1].find("\"Attack\" is a trigger, not a float"), std::string::npos) << warnings[1];
  Step();
  EXPECT_EQ(animator->CurrentStateName(), "Locomotion");
}

TEST_F(DemonAnimator, IntParametersChooseByComparison) {
  animator->controller = Load<AnimatorController>("controllers/phases.json");
  struct Case {
    int phase;
    const char* state;
    float x;
  } cases[] = {{0, "Zero", 0}, {2, "Zero", 0}, {1, "One", 1}, {1, "One", 1}, {5, "Many", 3}, {-3, "Zero", 0}};
  // The cases share one animator, so their order matters: 2 is tried from Zero and stays there,
  // the repeated 1 must not disturb One, and -3 leads back from Many.
  for (const Case& c : cases) {
    animator->SetInt("phase", c.phase);
    Step();
    EXPECT_EQ(animator->CurrentStateName(), c.state) << "phase " << c.phase;
    EXPECT_FLOAT_EQ(Body().x, c.x) << "phase " << c.phase;
  }
  EXPECT_EQ(animator->GetInt("phase"), -3);
}

TEST_F(DemonAnimator, StandsStillAtTimeScaleZero) {
  animator->SetTrigger("MeeleeAttack");
  Step(9);
  ASSERT_TRUE(animator->IsInTransition());
  Time::SetTimeScale(0);
  // 3.75 s of unscaled steps would finish the fade several times over if the animator ignored the
  // time scale.
  Step(30);
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_FLOAT_EQ(Body().y, 5);
  Time::SetTimeScale(1);
  // The fade resumes where it froze: two steps are again half of it.
  Step(2);
  EXPECT_FLOAT_EQ(Body().y, 2.5f);
}

TEST_F(DemonAnimator, TheDumpShowsStateAndParameters) {
  animator->SetFloat("locomotion", 1.5f);
  animator->SetBool("Burning", true);
  Step(2);
  nlohmann::json snapshot = Engine::Snapshot().Take(world.world());
  // Indexing a mutable json adds null for a missing key, so an absent entry mostly shows as a
  // failed comparison; only the get<float> below would throw.
  auto& entry = snapshot["animation"]["animators"][0];
  EXPECT_EQ(entry["object"], "Demon");
  EXPECT_EQ(entry["state"], "Locomotion");
  EXPECT_EQ(entry["controller"], "controllers/demon_walking.json");
  EXPECT_FLOAT_EQ(entry["parameters"]["locomotion"].get<float>(), 1.5f);
  EXPECT_EQ(entry["parameters"]["Burning"], true);
  EXPECT_EQ(entry["parameters"]["Die"], false);
}

TEST_F(AnimationWorld, AnAnimatorWithoutAControllerWarnsOnceAndStandsStill) {
  GameObject& demon = Make("Demon");
  Animator& animator = demon.AddComponent<Animator>();
  // The pointer is set but the controller has no states, a different case from a null controller.
  // The plain AnimationWorld fixture is used because DemonAnimator would load a working one.
  animator.controller = std::make_shared<AnimatorController>();  // made in code: nothing to play
  for (int i = 0; i < 3; ++i) {
    animator.SetFloat("locomotion", 2);
    Step();
  }
  EXPECT_EQ(animator.CurrentStateName(), "");
  // The value 2 set in the loop was not kept, since no controller declares the parameter.
  EXPECT_EQ(animator.GetFloat("locomotion"), 0);
  auto warnings = Warnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("plays no controller"), std::string::npos) << warnings[0];
}

}  // namespace
