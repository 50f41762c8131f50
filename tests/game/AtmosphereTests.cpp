/*
 * Samples lamp effects frame by frame in an Arena and compares light, glow and enabled state with
 * the clock. Lamp builds the level objects as JSON before loading, and On fetches the live
 * component afterwards. Since the flicker delays are random, those tests check ranges and the
 * shape of the bursts, while the blink test checks exact phases.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "atmosphere/BlinkEffect.h"
#include "atmosphere/FlickableObject.h"
#include "atmosphere/LightFlicker.h"
#include "game/Arena.h"

using namespace Platform;
using namespace Gravemoor;
using GameTests::Arena;
using nlohmann::json;

namespace {

// The name doubles as the id, which lets LightFlicker's two fields refer to the lamp's own light
// and renderer. The tests below count on the intensity of 2 and the range of 6 given here.
json Lamp(const std::string& id, const std::string& script, json fields = json::object()) {
  if (script == "LightFlicker") fields.update({{"light", id}, {"meshRenderer", id}});
  return {{"id", id}, {"name", id}, {"components", {
      {{"kind", "Light"}, {"fields", {{"intensity", 2.0}, {"range", 6.0}}}},
      {{"kind", "MeshFilter"}, {"fields", {{"primitive", "Sphere"}}}},
      {{"kind", "MeshRenderer"}, {"fields", {{"materials", {"materials/lampshade.material.json"}}}}},
      {{"kind", script}, {"fields", fields}}}}};
}

// Neither lookup is checked, so the object and its component must both exist.
template <class T>
T& On(Arena& tw, const std::string& name) { return *tw.Find(name)->GetComponent<T>(); }

// Frames of one lamp: whether its light was out, and the glow of its body.
struct Sample {
  // Read after the tick, so a change shows up at the clock of the frame that made it.
  float clock;
  bool out;
  Color glow;
};

TEST(LightFlicker, DropsOutInBurstsOfEqualOffAndOnHalvesAfterRandomPauses) {
  const char* lamps[] = {"Lamp A", "Lamp B", "Lamp C", "Lamp zero"};
  Arena tw([&](json& level) {
    for (const char* l : lamps) level["objects"].push_back(Lamp(l, "LightFlicker"));
  });
  tw.Tick();
  // With d at 0 both bounds on the dark time below shrink to one frame, so this lamp must be dark
  // for exactly a frame at a time.
  On<LightFlicker>(tw, "Lamp zero").delayBetweenFlickers = 0;  // a base delay drawn as 0
  std::map<std::string, std::vector<Sample>> samples;
  for (int f = 0; f < 20 * 64; ++f) {
    tw.Tick();
    for (const char* l : lamps) {
      auto& lamp = On<LightFlicker>(tw, l);
      samples[l].push_back({Time::Clock(), lamp.light->intensity == 0, lamp.meshRenderer->GetMaterial()->emissionColor});
    }
  }
  for (const char* l : lamps) {
    SCOPED_TRACE(l);
    const auto& lamp = On<LightFlicker>(tw, l);
    const float d = lamp.delayBetweenFlickers, frame = Arena::Frame;
    EXPECT_EQ(lamp.startIntesity, 2.0f);
    // Off spans as [start, end) clocks, with the lit span before each.
    struct Span { float start, end, litBefore; };
    // A span opens with end 0 and gets its real end at the first lit sample after it, so an end of
    // 0 marks one still dark when sampling stopped.
    std::vector<Span> offs;
    float litSince = 0;
    for (size_t i = 0; i < samples[l].size(); ++i) {
      const Sample& s = samples[l][i];
      const Color lit = offs.empty() ? Color{1.0f, 0.75f, 0.4f, 1} : Color::White();  // the shade's own, until the first flicker
      EXPECT_EQ(s.glow, s.out ? Color::Black() : lit) << s.clock;
      bool wasOut = i > 0 && samples[l][i - 1].out;
      if (s.out && !wasOut) offs.push_back({s.clock, 0, s.clock - litSince});
      // The comma joins both assignments under the one condition: the span closes and the next lit
      // stretch begins at the same clock.
      if (!s.out && wasOut) offs.back().end = s.clock, litSince = s.clock;
    }
    ASSERT_FALSE(offs.empty());
    // For d = 0.2 the first drop-out must come between 2.1 s and 4.3 s, plus two frames of slack
    // at the upper end.
    EXPECT_GE(offs[0].start, 2 + 0.5f * d);
    EXPECT_LE(offs[0].start, 4 + 1.5f * d + 2 * frame);
    // Bursts are separated by pauses of 2 s or more; within one, flickers follow closely.
    std::vector<int> bursts{1};
    for (size_t i = 1; i < offs.size(); ++i) {
      const Span& o = offs[i];
      // Pauses last at least 2 s, so a lit stretch above 1.5 s starts a new burst.
      if (o.litBefore > 1.5f) {
        bursts.push_back(1);
        EXPECT_GE(o.litBefore, 2 + 0.5f * d - frame);
        continue;
      }
      ++bursts.back();
      // The lit half before a flicker lasts as long as its dark half.
      EXPECT_NEAR(o.litBefore, o.end - o.start, frame + 1e-4f);
    }
    bursts.pop_back();  // the last burst may still be running
    // Two finished bursts are required, or the length check below would prove little.
    ASSERT_GE(bursts.size(), 2u);
    for (int n : bursts) {
      EXPECT_GE(n, 3);
      EXPECT_LE(n, 7);
    }
    for (const Span& o : offs) {
      if (o.end == 0) continue;
      const float dark = o.end - o.start;
      // For d = 0.2 a dark half lasts 0.1 to 0.3 s, give or take the 1/64 s frame; it is never
      // shorter than one frame.
      EXPECT_GE(dark, std::max(frame, 0.5f * d - frame) - 1e-4f);
      EXPECT_LE(dark, std::max(frame, 1.5f * d + frame) + 1e-4f);
    }
  }
}

// Four cases share the level: a lamp flickered on call, one set to flicker from the start, a
// particle candle without a light, and an object with neither.
TEST(FlickableObject, FlickersForAboutASecondOnDemandAndEndsSwitchedOn) {
  Arena tw([](json& level) {
    level["objects"].push_back(Lamp("Bulb", "FlickableObject"));
    level["objects"].push_back(Lamp("Haunted", "FlickableObject", {{"FlickIt", true}}));
    level["objects"].push_back(
        {{"name", "Candle"}, {"components", {{{"kind", "ParticleSystem"}}, {{"kind", "FlickableObject"}}}}});
    level["objects"].push_back({{"name", "Nothing"}, {"components", {{{"kind", "FlickableObject"}}}}});
  });
  tw.Tick();
  auto& bulb = On<FlickableObject>(tw, "Bulb");
  auto& haunted = On<FlickableObject>(tw, "Haunted");
  auto& candle = On<FlickableObject>(tw, "Candle");
  EXPECT_FLOAT_EQ(bulb.light->range, 4);  // two thirds of 6, once
  EXPECT_FALSE(candle.light);

  tw.Run(0.5f);
  const float first = Time::Clock();
  bulb.FlickerNow();
  candle.FlickerNow();
  // With no light and no particles to switch, the call must still return normally.
  On<FlickableObject>(tw, "Nothing").FlickerNow();
  float lastOff = 0;
  bool candleStopped = false;
  int hauntedOffs = 0;
  for (int f = 0; f < 6 * 64; ++f) {
    // At frame 32 the first flicker is still running. The call must not prolong it: the last
    // drop-out is still held to one second after the first call.
    if (f == 32) bulb.FlickerNow();  // a second call half a second later
    // Read before the tick, so that a drop from on to off within this frame can be counted.
    bool wasOn = bulb.light->Enabled(), hauntedOn = haunted.light->Enabled();
    tw.Tick();
    if (wasOn && !bulb.light->Enabled()) lastOff = Time::Clock();
    if (hauntedOn && !haunted.light->Enabled()) ++hauntedOffs;
    // Sticky: one frame without emission is enough, since the candle must be emitting again by the
    // end.
    candleStopped |= !candle.particle->IsEmitting();
  }
  EXPECT_GT(lastOff, first + 0.5f);
  EXPECT_LE(lastOff, first + 1 + Arena::Frame);
  EXPECT_TRUE(bulb.light->Enabled());
  EXPECT_FALSE(bulb.FlickIt);
  EXPECT_TRUE(candleStopped);
  EXPECT_TRUE(candle.particle->IsEmitting());
  EXPECT_GE(hauntedOffs, 10);  // set at authoring time: flickers all along
}

// The emission of a blinker's own material, compared with startColor + (endColor - startColor) * phase.
void ExpectPhase(const BlinkEffect& b, float phase) {
  // Phase 0 is full green and phase 1 black, so phase 0.25 leaves green at 0.75; red stays 0 and
  // alpha 1.
  Color c = b.a->emissionColor;
  EXPECT_NEAR(c.g, 1 - phase, 1e-4f);
  EXPECT_NEAR(c.r, 0, 1e-6f);
  EXPECT_NEAR(c.a, 1, 1e-6f);
}

TEST(BlinkEffect, PulsesGreenToBlackInATriangleWaveAndRestsGreenOnceDisabled) {
  Arena tw([](json& level) {
    level["objects"].push_back(Lamp("Key", "BlinkEffect"));
    level["objects"].push_back(Lamp("Fast", "BlinkEffect", {{"speed", 2}}));
  });
  auto& slow = On<BlinkEffect>(tw, "Key");
  auto& fast = On<BlinkEffect>(tw, "Fast");
  // No frame has run yet, so the keyword must already be on once the level is loaded.
  EXPECT_TRUE(slow.a->IsKeywordEnabled("_EMISSION"));
  // The wave rises for 1 / speed seconds and falls for as long. At 2.75 s speed 1 is 0.75 into its
  // second rise, while speed 2 has covered 5.5, which is halfway down a fall: 0.5. Rows must
  // ascend in time, because the loop only ticks forward.
  struct { float clock, slow, fast; } table[] = {
      {0.25f, 0.25f, 0.5f}, {0.5f, 0.5f, 1}, {1, 1, 0}, {1.5f, 0.5f, 1}, {2, 0, 0}, {2.75f, 0.75f, 0.5f}};
  for (auto& row : table) {
    SCOPED_TRACE(row.clock);
    while (Time::Clock() < row.clock) tw.Tick();
    ExpectPhase(slow, row.slow);
    ExpectPhase(fast, row.fast);
  }
  slow.Disable();
  tw.Tick();
  ExpectPhase(slow, 0);
  // That makes 31 frames since Disable, one short of half a second. The component still counts as
  // enabled here, and two frames later it must not.
  tw.Run(0.5f - 2 * Arena::Frame);
  EXPECT_TRUE(slow.Enabled());
  tw.Tick(2);
  EXPECT_FALSE(slow.Enabled());
  tw.Run(1);
  ExpectPhase(slow, 0);
}

TEST(BlinkEffect, StaysOffWhenTheLevelDoesNotBlinkItsObjects) {
  Arena tw([](json& level) {
    level["objects"].push_back(Lamp("Key", "BlinkEffect"));
    GameTests::FieldsOf(level, "manager", "GravemoorGameManager")["blinkOnInteractableObjects"] = false;
  });
  // Long enough for a pulse at speed 1 to have reached black and come halfway back, had one been
  // running.
  tw.Run(1.5f);
  auto& blink = On<BlinkEffect>(tw, "Key");
  EXPECT_FALSE(blink.Enabled());
  EXPECT_TRUE(blink.a->IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(blink.a->emissionColor, (Color{1.0f, 0.75f, 0.4f, 1}));  // the lamp shade's own glow, untouched
}

}  // namespace
