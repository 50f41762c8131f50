/*
 * Checks when a component's hooks run and when created, deactivated or destroyed objects change
 * state. The tests attach a Recorder, step the TestWorld frame by frame, and compare the shared
 * Journal, or lookups and handles, with what is expected. Build wraps creation in BeginBuild and
 * EndBuild, which holds Awake back until the build ends; objects made outside it wake inside
 * AddComponent. The Journal outlives a test, so SetUp empties it first.
 */
#include <gtest/gtest.h>

#include "core/Recorder.h"
#include "testkit/TestWorld.h"

using namespace Platform;
using CoreTests::Journal;
using CoreTests::Recorder;

namespace {

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    CoreTests::RegisterRecorder();
    Journal().clear();
  }
  // The label is set after AddComponent returns, so outside Build the Awake and OnEnable entries
  // carry the default "r" and later entries carry the label.
  Recorder& Add(GameObject& o, const std::string& label) {
    auto& r = o.AddComponent<Recorder>();
    r.label = label;
    return r;
  }
  // Builds objects the way a level load does: all creation steps first.
  void Build(const std::function<void()>& make) {
    tw.world().BeginBuild();
    make();
    tw.world().EndBuild();
  }
  TestKit::TestWorld tw;
};

TEST_F(Lifecycle, LevelBuildRunsEveryAwakeBeforeAnyStartAndStartBeforeFirstUpdate) {
  Build([&] {
    Add(GameObject::Create("a"), "a");
    Add(GameObject::Create("b"), "b");
  });
  // Labels are set after AddComponent, which during a build has not yet run Awake.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"}));
  // One frame runs both Starts before either Update: the entries are grouped by hook, not by
  // object.
  tw.Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable", "a.Start",
                                                 "b.Start", "a.FirstUpdate", "b.FirstUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectAwakesOnFirstActivationOnly) {
  GameObject* o = nullptr;
  Build([&] {
    o = &GameObject::Create("late");
    // Deactivating before the component is added means EndBuild finds an inactive object and
    // leaves its Awake pending.
    o->SetActive(false);
    Add(*o, "late");
  });
  tw.Step(3);
  EXPECT_TRUE(Journal().empty());
  o->SetActive(true);
  tw.Step();
  // The second round adds just OnDisable and OnEnable; Awake and Start are not repeated.
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.FirstUpdate",
                                                 "late.OnDisable", "late.OnEnable"}));
}

TEST_F(Lifecycle, DisabledBehaviourAwakesButStartsOnlyWhenEnabled) {
  Recorder* r = nullptr;
  Build([&] {
    r = &Add(GameObject::Create("d"), "d");
    // The enabled flag holds back OnEnable, Start and Update but not Awake, which depends on the
    // object being active.
    r->SetEnabled(false);
  });
  tw.Step(2);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"d.Awake"}));
  EXPECT_EQ(r->updates, 0);
  r->SetEnabled(true);
  tw.Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"d.Awake", "d.OnEnable", "d.Start", "d.FirstUpdate"}));
}

TEST_F(Lifecycle, ChildOfInactiveParentFollowsTheParent) {
  GameObject *parent = nullptr, *child = nullptr;
  Build([&] {
    parent = &GameObject::Create("p");
    child = &GameObject::Create("c", &parent->transform());
    Add(*child, "c");
  });
  EXPECT_TRUE(child->ActiveInHierarchy());
  // The child's own flag stays true; it is inactive because of its parent, and its component still
  // gets OnDisable.
  parent->SetActive(false);
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_EQ(Journal().back(), "c.OnDisable");
  // The default search passes over inactive objects, so it returns null here; passing true
  // includes them.
  EXPECT_EQ(parent->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_NE(parent->GetComponentInChildren<Recorder>(true), nullptr);
}

TEST_F(Lifecycle, ComponentAddedAtRunTimeAwakesAtOnceAndStartsBeforeItsFirstTick) {
  tw.Step();
  auto& o = GameObject::Create("runtime");
  // No build is open, so Awake and OnEnable have run by the time AddComponent returns, under the
  // default label.
  auto& r = o.AddComponent<Recorder>();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  r.label = "set-after-creation";
  tw.Step();
  // Entries 0 and 1 are Awake and OnEnable, so index 2 is the first entry written after the
  // relabelling.
  EXPECT_EQ(Journal()[2], "set-after-creation.Start");
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndHandlesThenTestFalse) {
  auto& parent = GameObject::Create("parent");
  auto& child = GameObject::Create("child", &parent.transform());
  Handle<Recorder> r = &Add(child, "child");
  Handle<GameObject> hp = &parent;
  tw.Step();
  // Called between steps, so the removal is carried out by the next Step and both handles test
  // true until then. Destroying the parent takes the child and its component along.
  Destroy(parent);
  EXPECT_TRUE(hp);  // still there for the rest of the frame
  EXPECT_TRUE(r);
  tw.Step();
  EXPECT_FALSE(hp);
  EXPECT_FALSE(r);
  EXPECT_EQ(Journal().back(), "child.OnDestroy");
  EXPECT_EQ(GameObject::Find("child"), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyWaitsInGameTime) {
  Handle<GameObject> o = &GameObject::Create("doomed");
  Destroy(*o, 0.5f);
  // Sixty steps make one second, so 29 frames reach about 0.483 s, just short of the 0.5 s delay.
  tw.Step(29);
  EXPECT_TRUE(o);
  Time::SetTimeScale(0);
  // These 100 frames would far exceed the delay if it counted real time; at scale 0 no game time
  // passes.
  tw.Step(100);
  EXPECT_TRUE(o);
  Time::SetTimeScale(1);
  // Two more frames bring game time to 31/60, about 0.517 s, past the delay.
  tw.Step(2);
  EXPECT_FALSE(o);
}

TEST_F(Lifecycle, RemovedComponentStaysVisibleUntilTheFrameEnds) {
  auto& o = GameObject::Create("o");
  auto& r = Add(o, "x");
  Destroy(r);
  EXPECT_EQ(o.GetComponent<Recorder>(), &r);
  tw.Step();
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
}

TEST_F(Lifecycle, LookupsByKindCoverSelfChildrenParentsAndTheLevel) {
  auto& root = GameObject::Create("root");
  auto& mid = GameObject::Create("mid", &root.transform());
  auto& leaf = GameObject::Create("leaf", &mid.transform());
  Add(root, "root");
  Add(leaf, "leaf");
  auto& hidden = GameObject::Create("hidden", &root.transform());
  Add(hidden, "hidden");
  // Hidden after its component was added, so it has woken and still exists, but default lookups
  // must leave it out.
  hidden.SetActive(false);
  EXPECT_EQ(mid.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(mid.GetComponentInChildren<Recorder>()->label, "leaf");
  EXPECT_EQ(mid.GetComponentInParent<Recorder>()->label, "root");
  // Root counts itself: root and leaf make 2, and the inactive hidden makes 3 when inactive
  // objects are included.
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 2u);
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 3u);
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 2u);
  EXPECT_EQ(GameObject::Find("root/mid/leaf"), &leaf);
  EXPECT_EQ(GameObject::Find("hidden"), nullptr);
}

TEST_F(Lifecycle, TimeScaleZeroFreezesTheClockAndFixedStepsButNotFrames) {
  tw.Step(60);
  float clock = Time::Clock();
  EXPECT_NEAR(clock, 1.0f, 1e-4);
  Time::SetTimeScale(0);
  tw.Step(30);
  // Exact equality is intended: a frozen clock adds nothing, so there is no rounding to allow for.
  EXPECT_EQ(Time::Clock(), clock);
  EXPECT_EQ(Time::DeltaTime(), 0);
  // Unscaled time goes on through the freeze: 60 + 30 frames at 1/60 s give 1.5 s and a frame
  // count of 90.
  EXPECT_NEAR(Time::UnscaledTime(), 1.5f, 1e-4);
  EXPECT_EQ(Time::FrameCount(), 90);
}

}  // namespace
