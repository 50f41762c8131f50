// Field values laid over every level from outside the content (the executable's --set and
// --controls): they reach every component of the kind, in templates too, survive reloads,
// and a value of the wrong type fails the load naming the place, like a level's own.
#include "LevelKinds.h"

namespace LevelTests {
namespace {

const char* kTwoLamps = R"({"objects": [
  {"name": "Hall", "components": [{"kind": "Lamp", "fields": {"Intensity": 2}}],
   "children": [{"name": "Desk", "components": [{"kind": "Lamp"}]}]},
  {"name": "Monster", "template": "prefabs/Demon.json"}
]})";

TEST_F(LevelTest, AFieldOverrideReachesEveryComponentOfItsKindAndAWrongValueFailsTheLoad) {
  tw.world().GetProject().fieldOverrides = {{"Lamp", "Intensity", "0.25"}};
  ASSERT_TRUE(tw.Load(kTwoLamps)) << tw.LastError();
  EXPECT_EQ(Get<Lamp>("Hall").Intensity, 0.25f) << "over the level's own value";
  EXPECT_EQ(Get<Lamp>("Desk").Intensity, 0.25f) << "over the default, on a child";
  EXPECT_EQ(Get<Lamp>("Eye").Intensity, 0.25f) << "inside a template";

  tw.world().GetProject().fieldOverrides = {{"Lamp", "Intensity", "\"bright\""}};
  EXPECT_FALSE(tw.Load(kTwoLamps));
  EXPECT_NE(tw.LastError().find("fields/Intensity: expected a number"), std::string::npos) << tw.LastError();
}

}  // namespace
}  // namespace LevelTests
