// The field qualifiers with force: state fields a level may not set, ranges a level may not
// break and code is clamped to, required references, the level check that lists them all,
// and the registry's refusal of ambiguous kinds.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/LogSink.h"
#include "level/LevelKinds.h"
#include "platform/LevelChecks.h"

namespace LevelTests {
namespace {

// Each field stands for one rule: Speed, Rate and Steps have ranges, Target is a required
// reference, _alerts is runtime state, and Relief is a template reference with no qualifier.
// Targets may be left empty, so Update only counts and reads nothing through the handle.
class Warden : public Behaviour {
 public:
  float Speed = 1;
  float Rate = 0.5f;  // a bound that a float does not hold exactly
  std::vector<int> Steps;
  Handle<GameObject> Target;
  std::shared_ptr<Template> Relief;
  int _alerts = 0;
  // Not reflected, so a level cannot touch it; it shows that Update still runs while Target is
  // empty.
  int targetlessUpdates = 0;

  void Update() override { targetlessUpdates += Target ? 0 : 1; }

  // A qualifier applies to the field named just before it in the chain, so a new field must not be
  // put between a field and its Range, Required or State.
  static void Reflect(TypeBuilder<Warden>& t) {
    t.Field("Speed", &Warden::Speed).Range(0, 10)
     .Field("Rate", &Warden::Rate).Range(0.01, 1)
     .Field("Steps", &Warden::Steps).Range(0, 10)
     .Field("Target", &Warden::Target).Required()
     .Field("Relief", &Warden::Relief)
     .Field("_alerts", &Warden::_alerts).State();
  }
};

class Rules : public LevelTest {
 protected:
  // This hides the base class's static function of the same name, so the base has to be called by
  // hand. Warden must be registered before a level that names it is loaded.
  static void SetUpTestSuite() {
    LevelTest::SetUpTestSuite();
    TypeRegistry::Global().Add<Warden>("Warden");
  }

  // Wraps a JSON object of fields into a level with one Warden. Its object has the id "w", so a
  // Target of "w" points at itself, and faults appear under /objects/0/components/0/fields.
  static std::string Level(const std::string& fields) {
    return R"({"objects": [{"id": "w", "name": "W", "components": [{"kind": "Warden", "fields": )" + fields + "}]}]}";
  }

  // Reading moves the cursor on, so each call returns only the warnings since the last one.
  // Entries of other levels are dropped in passing.
  std::vector<std::string> Warnings() {
    std::vector<std::string> out;
    for (auto& e : Engine::LogSink::Since(logCursor_))
      if (e.level == LogLevel::Warning) out.push_back(e.message);
    return out;
  }

  // Skips whatever was logged before the test, so that counts start from zero.
  void SetUp() override { Engine::LogSink::Since(logCursor_); }

 private:
  size_t logCursor_ = 0;
};

// Target is set in each case, leaving the given value as the thing to refuse. The error must point
// at that value, down to the list index: 11 is the third step, hence Steps/2.
TEST_F(Rules, ALevelThatSetsStateOrBreaksARangeIsRefusedAtTheValue) {
  struct Case {
    const char* fields;
    const char* error;
  } cases[] = {
      {R"({"Target": "w", "_alerts": 2})",
       "level: /objects/0/components/0/fields/_alerts: _alerts of Warden is runtime state"},
      {R"({"Target": "w", "Speed": -0.5})", "level: /objects/0/components/0/fields/Speed: Speed of Warden must lie in 0..10 (found -0.5)"},
      {R"({"Target": "w", "Speed": 10.01})", "/fields/Speed: Speed of Warden must lie in 0..10"},
      {R"({"Target": "w", "Steps": [0, 10, 11]})", "level: /objects/0/components/0/fields/Steps/2: Steps of Warden must lie in 0..10 (found 11)"},
      {R"({"Target": "w", "Rate": 0.0099})", "/fields/Rate: Rate of Warden must lie in 0.01..1 (found 0.0099)"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(tw.loader().LoadFromString(Level(c.fields), "level", error)) << c.fields;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.fields << "\n" << error;
  }
  std::string error;
  // The float nearest to 0.01 is about 0.0099999998, slightly under the double 0.01, so comparing
  // the two directly would refuse the lower bound itself.
  EXPECT_TRUE(tw.loader().LoadFromString(Level(R"({"Target": "w", "Speed": 10, "Rate": 0.01, "Steps": [0, 10]})"), "level", error))
      << "the bounds themselves are inside: " << error;
}

// The override's Speed of 2 would be in range, but the template's own Speed is -1. The load fails
// on that value and names the template file.
TEST_F(Rules, TemplateOverridesObeyTheSameRules) {
  ASSERT_FALSE(tw.Load(R"({"objects": [{"template": "prefabs/Sentry.json",
      "overrides": {"Warden": {"Speed": 2, "_alerts": 1}}}]})"));
  EXPECT_NE(tw.LastError().find("prefabs/Sentry.json: /objects/0/components/0/fields/Speed: Speed of Warden must lie in 0..10 (found -1)"),
            std::string::npos)
      << tw.LastError();
}

// Four writes leave a range here: Speed -4, a step of 99, Speed NaN and Speed 25. All are clamped
// by the next step, but only the first for each field is logged.
TEST_F(Rules, CodeThatLeavesTheRangeIsClampedNextFrameAndToldOnce) {
  ASSERT_TRUE(tw.Load(Level(R"({"Target": "w", "Steps": [3]})")));
  auto& warden = Get<Warden>("W");
  // Drops anything the load logged, so that the count below covers the clamping alone.
  Warnings();
  warden.Speed = -4;
  warden.Steps = {3, 99};
  tw.Step();
  EXPECT_EQ(warden.Speed, 0);
  EXPECT_EQ(warden.Steps, (std::vector<int>{3, 10}));
  // NaN is neither below the minimum nor above the maximum, so a plain comparison with the bounds
  // would let it through.
  warden.Speed = NAN;
  tw.Step();
  EXPECT_EQ(warden.Speed, 0) << "NaN goes to the minimum";
  warden.Speed = 25;
  tw.Step();
  EXPECT_EQ(warden.Speed, 10);
  auto warnings = Warnings();
  ASSERT_EQ(warnings.size(), 2u) << "once for Speed, once for Steps";
  EXPECT_NE(warnings[0].find("W: Warden.Speed was set to -4 by code, outside its range 0..10: clamped"), std::string::npos)
      << warnings[0];
}

// Unlike a broken range, an empty required reference does not stop the load. The warning comes
// with the load, and the frames after it add no more.
TEST_F(Rules, AMissingRequiredReferenceWarnsOnceAtLevelStartAndTheGameGoesOn) {
  ASSERT_TRUE(tw.Load(Level("{}")));
  auto warnings = Warnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "W: Warden.Target is required but has no target; the component may not work");
  tw.Step(3);
  EXPECT_EQ(Get<Warden>("W").targetlessUpdates, 3) << "the component's own handling is untouched";
  EXPECT_TRUE(Warnings().empty());
  ASSERT_TRUE(tw.Load(Level(R"({"Target": "w"})")));
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(Rules, TheCheckListsEveryFaultOfALevelAndItsTemplatesAndTheGamesOwn) {
  // The lambda captures nothing, so it stays valid after this test ends. It reads the values as
  // written, 11 and not a clamped 10, which is why Speed > 10 can hold. The cast relies on
  // Find<Warden> having matched the kind.
  AddLevelCheck("test: one warden", [](const LevelView& level, std::vector<std::string>& faults) {
    auto wardens = level.ObjectsWith<Warden>();
    const LevelComponentView* first = wardens.empty() ? nullptr : wardens[0]->Find<Warden>();
    if (first && static_cast<const Warden*>(first->values)->Speed > 10 && first->IsSet("Target"))
      faults.push_back(first->where + ": the game's own check sees the file's values");
    if (wardens.size() > 1) faults.push_back(wardens[1]->where + ": a second warden");
  });
  auto faults = tw.loader().Check("levels/Faulty.json");
  // The same name with an empty body; the checks below rely on it taking the place of the one
  // above.
  AddLevelCheck("test: one warden", [](const LevelView&, std::vector<std::string>&) {});
  const char* sentry = "prefabs/Sentry.json: /objects/0/components/0";
  const char* keep = "levels/Faulty.json: /objects/0/components/0";
  std::vector<std::string> expected = {
      std::string(sentry) + "/fields/Speed: Speed of Warden must lie in 0..10 (found -1)",
      std::string(keep) + "/fields/Speed: Speed of Warden must lie in 0..10 (found 11)",
      std::string(keep) + "/fields/Steps/1: Steps of Warden must lie in 0..10 (found 20)",
      std::string(keep) + "/fields/_alerts: _alerts of Warden is runtime state, which the game sets: a level may not set it",
      std::string(keep) + "/fields/Relief: cannot load Template \"prefabs/Sentry.json\": " + sentry +
          "/fields/Speed: Speed of Warden must lie in 0..10 (found -1)",  // as a run refuses the level
      std::string(sentry) + ": object \"Gate\": Warden.Target is required but not set",
      std::string(keep) + ": the game's own check sees the file's values",
      "levels/Faulty.json: /objects/1: a second warden",
      std::string(sentry) + ": object \"Sentry\": Warden.Target is required but not set",
  };
  // Whole vectors are compared, so the order of the faults matters as well as their text. The
  // template's Speed of -1 appears twice, once by itself and once as the reason Relief cannot
  // load.
  EXPECT_EQ(faults, expected);
  EXPECT_EQ(tw.loader().Check("levels/Start.json"), std::vector<std::string>{});
  EXPECT_EQ(tw.loader().Check("levels/Broken.json").size(), 1u) << "a file that cannot be read ends the check";
}

TEST(Registry, AmbiguousRegistrationsAndImpossibleQualifiersAreFaults) {
  struct Named : Behaviour {
    std::string label;
    static void Reflect(TypeBuilder<Named>& t) { t.Field("label", &Named::label).Range(0, 1); }
  };
  struct Other : Behaviour {
    float weight = 0;
    static void Reflect(TypeBuilder<Other>& t) { t.Field("weight", &Other::weight).Required(); }
  };
  // A registry of its own keeps these deliberate faults out of the global one that the levels use.
  TypeRegistry registry;
  registry.Add<Warden>("Warden").Add<Warden>("Warden");
  EXPECT_TRUE(registry.Faults().empty()) << "the same registration again is harmless";
  // Each of the four calls adds one fault. Named is refused under the taken name "Warden" before
  // its Range is reported, and adding it later as "Named" does not count as a second registration.
  registry.Add<Named>("Warden").Add<Warden>("Keeper").Add<Named>("Named").Add<Other>("Other");
  ASSERT_EQ(registry.Faults().size(), 4u);
  EXPECT_NE(registry.Faults()[0].find("two kinds are registered as \"Warden\": LevelTests::(anonymous namespace)::Warden and "),
            std::string::npos)
      << registry.Faults()[0];
  EXPECT_NE(registry.Faults()[1].find("Warden is registered twice, as \"Warden\" and as \"Keeper\""), std::string::npos);
  EXPECT_EQ(registry.Faults()[2], "Named.label: Range applies to numbers (and lists of them) only");
  EXPECT_EQ(registry.Faults()[3], "Other.weight: Required applies to object, component and asset references only");
  // A refused name must not resolve to the kind that tried to take it.
  EXPECT_EQ(registry.Find("Keeper"), nullptr);
}

TEST(Registry, AddingAKindThatIsNotRegisteredSaysWhich) {
  struct Unlisted : Behaviour {
    static void Reflect(TypeBuilder<Unlisted>&) {}
  };
  TestKit::TestWorld tw;
  GameObject& o = GameObject::Create("Crate");
  try {
    o.AddComponent<Unlisted>();
    // Reached only if AddComponent did not throw.
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    // The message is matched in two pieces because the text between them names the enclosing test
    // function, whose spelling depends on the compiler.
    EXPECT_NE(std::string(e.what()).find("Crate: AddComponent of LevelTests::(anonymous namespace)::"), std::string::npos)
        << e.what();
    EXPECT_NE(std::string(e.what()).find("Unlisted, a kind that is not registered"), std::string::npos) << e.what();
  }
  // The failed call must not leave a half-added component behind.
  EXPECT_EQ(o.Components().size(), 1u) << "only its transform";
}

}  // namespace
}  // namespace LevelTests
