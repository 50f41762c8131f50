// The horror detector on the slice's player, a horror item that the tests move about, and
// rattling props near the player and far from it.
#include <gtest/gtest.h>

#include <cmath>

#include "atmosphere/HorrorDetector.h"
#include "atmosphere/ShakableObject.h"
#include "game/SliceWorld.h"

using namespace Platform;
using namespace Gravemoor;
using GameTests::SliceWorld;

namespace {

using Json = nlohmann::json;

constexpr int kNear = 8;  // props around the player

Json Prop(const std::string& name, Vector3 at) {
  return {{"name", name}, {"position", {at.x, at.y, at.z}}, {"components", {
      {{"kind", "BoxCollider"}, {"fields", {{"size", {0.3, 0.3, 0.3}}}}}, {{"kind", "ShakableObject"}}}}};
}

// The detector and its two loops on the player; the item `itemAt` from it (along x).
GameTests::Patch Haunted(float itemAt) {
  return [itemAt](Json& level) {
    for (auto& o : level["objects"]) {
      if (o.value("id", "") != "player") continue;
      o["components"].push_back({{"kind", "HorrorDetector"}, {"fields", {
          {"audioSourceBreathing", "breath"}, {"audioSourceShakingObjects", "rattle"}}}});
      for (auto id : {"breath", "rattle"})
        o["children"].push_back({{"id", id}, {"name", id}, {"components", {{{"kind", "AudioSource"}, {"fields", {
            {"clip", "sounds/breathing.wav"}, {"loop", true}, {"volume", 0.5}}}}}}});
    }
    level["objects"].push_back({{"name", "Horror"}, {"position", {itemAt, 0, 0}},
                                {"components", {{{"kind", "HorrorItem"}}}}});
    for (int i = 0; i < kNear; ++i) {
      float a = float(i) * 0.785f;
      level["objects"].push_back(Prop("Near " + std::to_string(i), {3 * std::cos(a), 1, 3 * std::sin(a)}));
    }
    level["objects"].push_back(Prop("Far", {0, 1, -25}));
    for (auto [name, z] : {std::pair{"Near lamp", 2.0f}, std::pair{"Far lamp", 25.0f}})
      level["objects"].push_back({{"name", name}, {"position", {0, 2, z}}, {"components", {
          {{"kind", "Light"}}, {{"kind", "SphereCollider"}, {"fields", {{"isTrigger", true}, {"radius", 0.2}}}},
          {{"kind", "FlickableObject"}}}}});
  };
}

float Loop(SliceWorld& tw, const char* name) { return tw.Find(name)->GetComponent<AudioSource>()->volume; }
Transform& Item(SliceWorld& tw) { return tw.Find("Horror")->transform(); }

TEST(Horror, TheLoopsSwellAsTheItemComesNearAndKeepTheirLevelWhenItGoes) {
  SliceWorld tw(Haunted(30));
  struct Case {
    float distance, volume;
  } cases[] = {{30, 0}, {20, 0}, {5, 0.75f}, {10, 0.5f}, {0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    Item(tw).SetPosition(tw.Player().Position() + Vector3{c.distance, 0, 0});
    tw.RunFor(1.05f);
    EXPECT_NEAR(Loop(tw, "breath"), c.volume, 1e-4f);
    EXPECT_NEAR(Loop(tw, "rattle"), c.volume, 1e-4f);
  }
  Item(tw).SetPosition(tw.Player().Position() + Vector3{5, 0, 0});
  tw.RunFor(1.05f);
  Destroy(*tw.Find("Horror"));
  tw.RunFor(3);
  EXPECT_NEAR(Loop(tw, "breath"), 0.75f, 1e-4f);
  EXPECT_NEAR(Loop(tw, "rattle"), 0.75f, 1e-4f);
}

// Within 20 / 1.5 units of the item the props around the player rattle, about half of them
// at each shake, either way, always along (1, 0.5, 1), and the lamp beside the player
// flickers; the far prop and the far lamp never do.
TEST(Horror, PropsAndLampsNearThePlayerShakeAndFlickerOnlyWhileTheItemIsWithinTwoThirdsOfTheRange) {
  struct Case {
    float distance;
    bool shakes;
  } cases[] = {{14, false}, {13, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    SliceWorld tw(Haunted(c.distance));
    std::vector<ShakableObject*> near;
    for (int i = 0; i < kNear; ++i) near.push_back(tw.Find("Near " + std::to_string(i))->GetComponent<ShakableObject>());
    ShakableObject& far = *tw.Find("Far")->GetComponent<ShakableObject>();
    Light& nearLamp = *tw.Find("Near lamp")->GetComponent<Light>();
    Light& farLamp = *tw.Find("Far lamp")->GetComponent<Light>();
    int positive = 0, negative = 0, moved = 0, nearDark = 0;
    std::vector<float> last(kNear, 0);
    for (int frame = 0; frame < 60 * 41; ++frame) {
      tw.Step();
      for (int i = 0; i < kNear; ++i) {
        ShakableObject& p = *near[size_t(i)];
        if (std::fabs(p.amount) > std::fabs(last[size_t(i)])) (p.amount > 0 ? positive : negative)++;  // a new shake
        last[size_t(i)] = p.amount;
        Vector3 offset = p.transform().Position() - p.startingPos;
        moved += offset.Magnitude() > 1e-4f;
        EXPECT_NEAR(offset.x, offset.z, 1e-5f);
        EXPECT_NEAR(offset.y, offset.x * 0.5f, 1e-5f);
      }
      EXPECT_EQ(far.amount, 0);
      EXPECT_TRUE(farLamp.Enabled());
      nearDark += !nearLamp.Enabled();
    }
    EXPECT_EQ(moved > 0, c.shakes);
    EXPECT_EQ(nearDark > 0, c.shakes) << "the lamp near the player flickers with the props";
    if (c.shakes) {
      // Ten shakes in 41 s (every 4 to 5 s), eight props, a chance of one half each.
      EXPECT_GE(positive + negative, 20);
      EXPECT_LE(positive + negative, 60);
      EXPECT_GE(positive, (positive + negative) / 4);
      EXPECT_GE(negative, (positive + negative) / 4);
    }
  }
}

}  // namespace
