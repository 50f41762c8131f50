// Clip players and animators written into level files, as authors write them.
#include "AnimationWorld.h"
#include "platform/Rendering.h"

using namespace Platform;

namespace {

// Three ways to start: the door only lists clips and waits for a Play, the sign starts its default
// clip by itself, and the demon follows a controller. The children are named Leaf, Part and Body
// because the clips look for those names.
const char* kCrypt = R"({
  "objects": [
    {"name": "Door", "components": [{"kind": "Animation", "fields": {
       "clips": ["clips/door_left_open.json", "clips/door_left_try.json"]}}],
     "children": [{"name": "Leaf"}]},
    {"name": "Sign", "components": [{"kind": "Animation", "fields": {
       "clip": "clips/slide_loop.json", "playAutomatically": true}}],
     "children": [{"name": "Part"}]},
    {"name": "Demon", "components": [{"kind": "Animator", "fields": {
       "controller": "controllers/demon_walking.json"}}],
     "children": [{"name": "Body"}]}
  ]
})";

class LevelAnimation : public AnimationWorld {};

TEST_F(LevelAnimation, PlayersAndAnimatorsRunFromTheLevelFile) {
  // A failed load must end the test here, since the lines below dereference what Find returns.
  ASSERT_TRUE(world.Load(kCrypt)) << world.LastError();
  // The sign needs no call: the third frame shows 0.25 s of its slide, 2.5.
  Step(3);
  EXPECT_FLOAT_EQ(world.Find("Sign/Part")->transform().LocalPosition().x, 2.5f);
  auto& door = *world.Find("Door")->GetComponent<Animation>();
  door.Play("Custom_Animation_DoorLeft_Open");
  // Nine frames make the full second of the opening clip. The door has stood still until now.
  Step(9);
  EXPECT_NEAR(Quaternion::Angle(world.Find("Door/Leaf")->transform().LocalRotation(), Quaternion::Identity()), 90,
              0.01);
  auto& demon = *world.Find("Demon")->GetComponent<Animator>();
  demon.SetFloat("locomotion", 4);
  // One frame is enough for the new parameter value to show in the body's position.
  Step();
  EXPECT_FLOAT_EQ(world.Find("Demon/Body")->transform().LocalPosition().x, 3);
}

TEST_F(LevelAnimation, AClipDrivesTheFieldsOfALight) {
  ASSERT_TRUE(world.Load(R"({"objects": [{"name": "Lamp", "components": [
    {"kind": "Light", "fields": {"intensity": 1}},
    {"kind": "Animation", "fields": {"clip": "clips/lamp_flicker.json", "playAutomatically": true}}]}]})"))
      << world.LastError();
  auto& light = *world.Find("Lamp")->GetComponent<Light>();
  Step();
  // The clip's first key replaces the intensity of 1 written in the level.
  EXPECT_FLOAT_EQ(light.intensity, 3);
  EXPECT_FLOAT_EQ(light.color.g, 0.9f);
  Step();
  // Half way between the keys at 0 s and 0.25 s: (3 + 0.5) / 2 = 1.75.
  EXPECT_FLOAT_EQ(light.intensity, 1.75f);
  Step();
  EXPECT_FLOAT_EQ(light.intensity, 0.5f);
  EXPECT_FLOAT_EQ(light.color.g, 0.3f);
  // The fifth frame shows 0.5 s, where the clip is back at its first key.
  Step(2);
  EXPECT_FLOAT_EQ(light.intensity, 3) << "looped back to its start";
  EXPECT_FLOAT_EQ(light.color.g, 0.9f);
}

TEST_F(LevelAnimation, AClipDrivesTheEmissionOfARenderersOwnMaterial) {
  ASSERT_TRUE(world.Load(R"({"objects": [{"name": "Candle", "components": [
    {"kind": "MeshFilter", "fields": {"primitive": "Cube"}},
    {"kind": "MeshRenderer"},
    {"kind": "Animation", "fields": {"clip": "clips/glow_pulse.json", "playAutomatically": true}}]}]})"))
      << world.LastError();
  auto& renderer = *world.Find("Candle")->GetComponent<MeshRenderer>();
  Step(5);  // the first frame shows time 0, each later one is 1/8 s on: half way
  Material& own = *renderer.GetMaterial();
  // The level does not switch emission on, so playing the clip has to do it; the colour alone is
  // not enough.
  EXPECT_TRUE(own.IsKeywordEnabled("_EMISSION"));
  EXPECT_NEAR(own.emissionColor.r, 1, 0.05f);
  EXPECT_NEAR(own.emissionColor.g, 0.5f, 0.05f);
}

TEST_F(LevelAnimation, CopiesOfATemplateAnimateOnTheirOwn) {
  auto demon = Load<Template>("prefabs/Demon.json");
  GameObject& a = Instantiate(*demon);
  GameObject& b = Instantiate(*demon);
  a.GetComponent<Animator>()->SetFloat("locomotion", 4);
  b.GetComponent<Animator>()->SetTrigger("Die");
  // Both copies run in the same frame with different inputs. If they shared a controller's running
  // state, the trigger set on one would send both into Die.
  Step();
  EXPECT_FLOAT_EQ(a.transform().Find("Body")->LocalPosition().x, 3);
  EXPECT_EQ(a.GetComponent<Animator>()->CurrentStateName(), "Locomotion");
  EXPECT_FLOAT_EQ(b.transform().Find("Body")->LocalPosition().y, -1);
  EXPECT_EQ(b.GetComponent<Animator>()->CurrentStateName(), "Die");
}

TEST_F(LevelAnimation, ALevelNamingABrokenClipDoesNotLoad) {
  EXPECT_FALSE(world.Load(R"({"objects": [{"name": "Door", "components": [{"kind": "Animation",
    "fields": {"clip": "clips/broken.json"}}]}]})"));
  EXPECT_NE(world.LastError().find("clips/broken.json"), std::string::npos) << world.LastError();
  // The level's error has to carry the clip loader's own message, so an author sees the key at
  // fault and not just the level that uses it.
  EXPECT_NE(world.LastError().find("/curves/0/keys/1/time: comes before the previous key"), std::string::npos)
      << world.LastError();
}

}  // namespace
