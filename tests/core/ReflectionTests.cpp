/*
 * Checks access to components by name, and the random generator's bounds and seeding. The
 * Reflection tests register Recorder, then reach its fields through TypeInfo and its methods
 * through an EventHook, reading the results from the object or the Journal. The random test needs
 * no Recorder and reseeds to make its draws repeatable.
 */
#include <gtest/gtest.h>

#include "core/Recorder.h"
#include "testkit/TestWorld.h"

using namespace Platform;
using CoreTests::Journal;
using CoreTests::Recorder;

namespace {

class Reflection : public ::testing::Test {
 protected:
  void SetUp() override {
    CoreTests::RegisterRecorder();
    Journal().clear();
  }
  TestKit::TestWorld tw;
};

TEST_F(Reflection, FieldsAndMethodsAreFoundByName) {
  const TypeInfo* t = TypeRegistry::Global().Find("Recorder");
  ASSERT_NE(t, nullptr);
  // The flags follow what Recorder overrides: it has Update but no LateUpdate.
  EXPECT_TRUE(t->hasUpdate);
  EXPECT_FALSE(t->hasLateUpdate);
  const FieldInfo* label = t->FindField("label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->type->kind, FieldKind::String);
  EXPECT_EQ(t->FindField("other")->type->kind, FieldKind::ObjectRef);
  auto& o = GameObject::Create("o");
  auto& r = o.AddComponent<Recorder>();
  *static_cast<std::string*>(label->address(static_cast<Component*>(&r))) = "renamed";
  EXPECT_EQ(r.label, "renamed");
}

TEST_F(Reflection, EventHooksCallTheirTargetsWithTheirOwnOrThePassedArgument) {
  auto& o = GameObject::Create("target");
  o.AddComponent<Recorder>().label = "t";
  EventHook hook;
  hook.calls.push_back({Handle<GameObject>(&o), "Recorder", "Ping", {}});
  // A call that stores its own argument keeps it, so this one says "hello" even though Invoke
  // passes "passed".
  hook.calls.push_back({Handle<GameObject>(&o), "Recorder", "Say", Argument::Of(std::string("hello"))});
  // With no stored argument, the call receives the one given to Invoke.
  hook.calls.push_back({Handle<GameObject>(&o), "Recorder", "Say", {}});
  int heard = 0;
  hook.AddListener([&](const Argument&) { ++heard; });
  // Drops the Awake and OnEnable entries that AddComponent wrote, leaving just what the hook
  // causes.
  Journal().clear();
  hook.Invoke(Argument::Of(std::string("passed")));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"t.Ping", "t.Say hello", "t.Say passed"}));
  EXPECT_EQ(heard, 1);
  Destroy(o);
  tw.Step();
  // The removal itself wrote entries; clearing them lets an empty journal prove that Invoke called
  // nothing.
  Journal().clear();
  hook.Invoke();  // a removed target is skipped
  EXPECT_TRUE(Journal().empty());
}

TEST(RandomDraws, IntegerUpperBoundExcludedFloatBoundsIncluded) {
  TestKit::TestWorld tw;
  Random::Seed(7);
  bool sawLow = false;
  // With five possible values, 2000 draws practically cannot miss the lower bound, and the fixed
  // seed keeps the outcome repeatable.
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(5, 10);
    ASSERT_GE(v, 5);
    ASSERT_LT(v, 10);
    sawLow |= v == 5;
    float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow);
  // An empty integer range yields its bound, although the upper bound is otherwise excluded.
  EXPECT_EQ(Random::Range(3, 3), 3);
  Random::Seed(7);
  int first = Random::Range(0, 1000);
  Random::Seed(7);
  EXPECT_EQ(Random::Range(0, 1000), first);
}

}  // namespace
