// Scripted scares in the slice (fixtures/slice.json): the player walks north through an
// entrance at z = 3; other bodies fall through it. What moves, what is heard, and when.
#include <gtest/gtest.h>

#include "atmosphere/EntranceScript.h"
#include "game/Heard.h"
#include "game/SliceWorld.h"
#include "platform/Animation.h"
#include "platform/Physics.h"

using namespace Platform;
using namespace Gravemoor;
using GameTests::SliceWorld;

namespace {

using Json = nlohmann::json;

// An entrance across the slice's path, 3 m north of the player, and the given props.
GameTests::Patch Entrance(Json fields, Json props = Json::array()) {
  // Both arguments are captured by value because the patch runs later, when the world builds its
  // level and this function has returned.
  return [fields, props](Json& level) {
    // Centred on (0, 1, 3), the trigger spans x -1.5 to 1.5, y 0 to 2 and z 2.75 to 3.25, so a
    // body dropped from y = 3 starts above it and has to fall through.
    Json entrance = {{"id", "scare"}, {"name", "Scare"}, {"position", {0, 1, 3}}, {"components", {
        {{"kind", "BoxCollider"}, {"fields", {{"isTrigger", true}, {"size", {3, 2, 0.5}}}}},
        {{"kind", "EntranceScript"}, {"fields", fields}}}}};
    level["objects"].push_back(entrance);
    for (auto& p : props) level["objects"].push_back(p);
    GameTests::FieldsOf(level, "audio", "AudioManager")["PlayerShock"] = {"sounds/shock_1.wav", "sounds/shock_2.wav"};
  };
}

// A prop held still until an entrance lets it go.
Json Crate(const std::string& id, Vector3 at) {
  // A trigger collider is not solid and a kinematic body ignores gravity, so the crate hangs where
  // it is placed. Both flags have to change before it can fall and land.
  return {{"id", id}, {"name", id}, {"position", {at.x, at.y, at.z}}, {"components", {
      {{"kind", "BoxCollider"}, {"fields", {{"size", {0.4, 0.4, 0.4}}, {"isTrigger", true}}}},
      {{"kind", "Rigidbody"}, {"fields", {{"isKinematic", true}}}}}}};
}

// A ball tagged "Player" dropped from `at` (the entrances check the tag only).
Json Dropper(const std::string& name, Vector3 at) {
  return {{"name", name}, {"tag", "Player"}, {"position", {at.x, at.y, at.z}},
          {"components", {{{"kind", "SphereCollider"}, {"fields", {{"radius", 0.2}}}}, {{"kind", "Rigidbody"}}}}};
}

// Keeps the sounds started from the AudioManager object since the last look. Each call uses up
// that record, other sources included, so call it once a frame and keep the result.
std::vector<GameTests::Started> FromBoard(TestKit::TestWorld& tw) {
  std::vector<GameTests::Started> out;
  for (auto& s : GameTests::SoundsStarted(tw))
    if (s.source == "AudioManager") out.push_back(s);
  return out;
}

TEST(Entrance, FiresOnceForThePlayerWithItsSoundAJoltAndTheStingerAFrameLater) {
  Json chair = {{"name", "Chair spot"}, {"position", {2, 0, 4}}, {"children", {
      {{"id", "chair"}, {"name", "Chair"}, {"components", {
          {{"kind", "Animation"}, {"fields", {{"clips", {"clips/MoveObject_Chair.json"}}}}}}}}}}};
  // A loose ball, not the player, drops through the entrance first.
  Json falling = Dropper("Falling ball", {0, 3, 3});
  // Overrides the "Player" tag that Dropper sets; with it left on, the ball would fire the
  // entrance before the player arrives.
  falling["tag"] = "Untagged";
  SliceWorld tw(Entrance({{"hasPlayerShock", true}, {"Audio_SoundEffect", "sounds/door_try.wav"},
                          {"objectsToAct", {"chair"}}},
                         {chair, falling}));
  tw.Step(60);
  EXPECT_TRUE(FromBoard(tw).empty());
  EXPECT_TRUE(tw.Find("Scare")->GetComponent<BoxCollider>()->Enabled()) << "a ball is not the player";
  EXPECT_FALSE(tw.input().TakeRumble());

  Animation& moves = *tw.Find("Chair")->GetComponent<Animation>();
  tw.Press(KeyCode::W);
  int fired = -1;
  std::vector<std::string> heard;
  for (int frame = 0; frame < 180; ++frame) {
    tw.Step();
    auto board = FromBoard(tw);
    // The first frame with a board sound becomes frame zero, set before the strings below are
    // made. A door sound in frame 70 and a stinger in frame 71 are listed as "0 ..." and "1 ...".
    if (fired < 0 && !board.empty()) {
      fired = frame;
      EXPECT_GT(tw.Look().fCamShakeImpulse, 0.9f);
      EXPECT_TRUE(moves.IsPlaying("MoveObject"));
      EXPECT_TRUE(tw.input().TakeRumble()) << "a controller in the hands shakes with the jolt";
    }
    for (auto& s : board) heard.push_back(std::to_string(frame - fired) + " " + s.clip);
  }
  tw.Release(KeyCode::W);
  ASSERT_GE(fired, 0);
  // Exactly two, so a repeated or third sound during the walk fails here. It is an ASSERT because
  // both entries are indexed next.
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0], "0 sounds/door_try.wav");
  EXPECT_TRUE(heard[1] == "1 sounds/shock_1.wav" || heard[1] == "1 sounds/shock_2.wav") << heard[1];

  tw.Hold(KeyCode::S, 150);  // back through it: it has fired
  EXPECT_TRUE(FromBoard(tw).empty());
  // Shows that the walk back really crossed the trigger, whose near side is at z = 2.75; without
  // this the silence would prove nothing.
  EXPECT_LT(tw.Player().Position().z, 2);
  tw.RunFor(10);
  EXPECT_EQ(tw.Find("Scare"), nullptr) << "removed ten seconds after it fired";
}

// Sixty lanes, each an entrance with a chance of one in three, each crossed once by a body
// tagged "Player" (the check is by tag).
TEST(Entrance, WithAChanceOfOneInThreeAboutAThirdFireAndTheRestStayArmed) {
  // Lanes are 1 m apart and their triggers 0.8 m wide: lane 0 covers x 19.6 to 20.4 and lane 1
  // starts at 20.6. A ball of radius 0.2 therefore touches only its own lane.
  SliceWorld tw([](Json& level) {
    for (int i = 0; i < 60; ++i) {
      float x = 20 + float(i);
      level["objects"].push_back({{"name", "Lane " + std::to_string(i)}, {"position", {x, 1, 20}}, {"components", {
          {{"kind", "BoxCollider"}, {"fields", {{"isTrigger", true}, {"size", {0.8, 0.4, 0.8}}}}},
          {{"kind", "EntranceScript"}, {"fields", {{"Possibility", 3}, {"destroyAfterAction", false}}}}}}});
      level["objects"].push_back(Dropper("Walker " + std::to_string(i), {x, 3, 20}));
    }
  });
  tw.Step(90);
  int fired = 0;
  for (int i = 0; i < 60; ++i) fired += !tw.Find("Lane " + std::to_string(i))->GetComponent<BoxCollider>()->Enabled();
  // One in three of 60 gives 20 on average, with a standard deviation of about 3.7. Ten either way
  // leaves room for chance, yet fails if all or none fire.
  EXPECT_GE(fired, 10);
  EXPECT_LE(fired, 30);
}

// What happens to the props, triggered by a body tagged "Player" dropped into the entrance.
TEST(Entrance, FallingPropsTumbleAndExplodingOnesAreBlownFromAroundTheFirst) {
  // p1 is 1 m from p0 and p2 is 10 m from it, so a Range of 3 around the first prop reaches p1 but
  // not p2.
  Json props = {Crate("p0", {4, 1, 8}), Crate("p1", {5, 1, 8}), Crate("p2", {14, 1, 8})};
  props.push_back(Dropper("dropper", {0, 3, 3}));
  {
    SliceWorld tw(Entrance({{"type", "ObjectFall"}, {"objectsToAct", {"p0", "p1", "p2"}}}, props));
    float spin[3] = {0, 0, 0}, jolt = 0;
    for (int frame = 0; frame < 120; ++frame) {
      tw.Step();
      jolt = std::max(jolt, tw.Look().fCamShakeImpulse);
      for (int i = 0; i < 3; ++i)
        spin[i] = std::max(spin[i], tw.Find("p" + std::to_string(i))->GetComponent<Rigidbody>()->AngularVelocity().Magnitude());
    }
    for (int i = 0; i < 3; ++i) EXPECT_GT(spin[i], 1) << "p" << i << " tumbles";
    for (auto id : {"p0", "p1", "p2"}) {
      SCOPED_TRACE(id);
      auto* body = tw.Find(id)->GetComponent<Rigidbody>();
      EXPECT_FALSE(body->isKinematic);
      EXPECT_FALSE(tw.Find(id)->GetComponent<BoxCollider>()->isTrigger);
      // A crate lying flat has its centre at 0.2 and one balanced on a corner at about 0.35, so
      // 0.45 accepts any resting pose but not the starting height of 1.
      EXPECT_LT(body->Position().y, 0.45f) << "fallen to the floor";
    }
    EXPECT_GT(jolt, 0.9f) << "jolted";
  }
  {
    SliceWorld tw(Entrance({{"type", "Explosion"}, {"objectsToAct", {"p0", "p1", "p2"}}, {"Range", 3},
                            {"ExplosionPower", 500}}, props));
    Vector3 start[3];
    for (int i = 0; i < 3; ++i) start[i] = tw.Find("p" + std::to_string(i))->transform().Position();
    float rise[3] = {0, 0, 0}, jolt = 0;
    for (int frame = 0; frame < 60; ++frame) {
      tw.Step();
      jolt = std::max(jolt, tw.Look().fCamShakeImpulse);
      for (int i = 0; i < 3; ++i)
        rise[i] = std::max(rise[i], tw.Find("p" + std::to_string(i))->GetComponent<Rigidbody>()->Position().y - start[i].y);
    }
    EXPECT_GT(rise[0], 0.3f) << "blown up from below";
    EXPECT_GT(rise[1], 0.1f);
    EXPECT_LT(rise[2], 0.01f) << "10 m from the first prop, out of the blast";
    EXPECT_GT(jolt, 0.9f) << "jolted";
    // Being out of the blast's range does not keep a prop held: it is let go like the others and
    // simply drops.
    auto* far = tw.Find("p2")->GetComponent<Rigidbody>();
    EXPECT_TRUE(far->useGravity);
    EXPECT_FALSE(far->isKinematic);
  }
}

}  // namespace
