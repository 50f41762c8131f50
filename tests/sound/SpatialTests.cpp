/*
 * Checks how distance, rolloff, spatial blend and the listener's pose shape what each ear hears. A
 * looping tone is placed around a listener at the origin, and levels are compared as ratios,
 * between positions or between ears, so absolute gain does not matter. Moves take effect through a
 * change of gain, so a frame is stepped before measuring.
 */
#include <gtest/gtest.h>

#include "sound/SoundKit.h"

using namespace Platform;
using namespace SoundTests;

namespace {

class Spatial : public SoundTest {
 protected:
  AudioListener& ears = Listener();
  AssetRef<AudioClip> tone = Clip("tone.wav", {.seconds = 3});

  // A looping 3D source placed `distance` units in front of the listener.
  AudioSource& Loop(const std::string& name, float distance, float blend = 1) {
    AudioSource& s = Source(name, {0, 0, distance});
    s.clip = tone;
    s.loop = true;
    s.spatialBlend = blend;
    s.Play();
    return s;
  }
  float Level() { return SettledLevel(tw); }
};

struct Falloff {
  AudioRolloffMode rolloff;
  float blend, distance, expected;  // loudness relative to the same source at 1 unit
};

TEST_F(Spatial, LoudnessFallsWithDistanceByTheRolloff) {
  // Logarithmic gain is 1/d, held from 10 units on at 1/10. Linear gain is (10 - d) / 9: 4.5/9 at
  // 5.5, and 0 past 10. A blend mixes flat and 3D gain: 0.5 * 1 + 0.5 * 1/4 = 0.625 at 4 units.
  for (Falloff f : {Falloff{AudioRolloffMode::Logarithmic, 1, 2, 0.5f},
                    Falloff{AudioRolloffMode::Logarithmic, 1, 8, 0.125f},
                    Falloff{AudioRolloffMode::Logarithmic, 1, 50, 0.1f},  // maxDistance 10: falls no further
                    Falloff{AudioRolloffMode::Linear, 1, 5.5f, 0.5f},
                    Falloff{AudioRolloffMode::Linear, 1, 12, 0},
                    Falloff{AudioRolloffMode::Logarithmic, 0, 8, 1},  // flat: distance does not matter
                    Falloff{AudioRolloffMode::Logarithmic, 0.5f, 4, 0.625f}}) {
    SCOPED_TRACE(::testing::Message() << "rolloff " << int(f.rolloff) << ", blend " << f.blend << ", at "
                                      << f.distance);
    AudioSource& s = Loop("Far", 1, f.blend);
    s.rolloff = f.rolloff;
    s.maxDistance = 10;
    float reference = Level();
    s.transform().SetPosition({0, 0, f.distance});
    EXPECT_NEAR(Level() / reference, f.expected, 0.01f);
    // Objects stay in the world between cases, so a loop left running would add to the next
    // reference.
    s.Stop();
  }
}

TEST_F(Spatial, SourceAndListenerAreHeardWhereTheirObjectsAre) {
  AudioSource& s = Loop("Demon", 2);
  float at2 = Level();
  s.transform().SetPosition({0, 0, 8});
  EXPECT_NEAR(Level() / at2, 0.25f, 0.01f);
  ears.transform().SetPosition({0, 0, 6});
  // 8 - 6 puts the source 2 units away again, so the first level returns.
  EXPECT_NEAR(Level() / at2, 1.0f, 0.01f);
}

// How much louder the right ear hears a source than the left.
float RightOverLeft(const Heard& heard) {
  // ToneAmplitude reads the left channel, so the ears are swapped to measure the right one. Above
  // 1 means louder on the right; the left ear must hear something.
  return Heard{heard.right, heard.left}.ToneAmplitude(420) / heard.ToneAmplitude(420);
}

TEST_F(Spatial, ASourceOnTheRightPansFurtherRightTheMoreItIs3D) {
  float previous = 0;
  for (float blend : {0.0f, 0.5f, 1.0f}) {
    AudioSource& s = Loop("Drip", 3, blend);
    s.transform().SetPosition({3, 0, 0});
    Listen(1);
    float ratio = RightOverLeft(Listen(2));
    if (blend == 0) {
      EXPECT_NEAR(ratio, 1.0f, 0.01f);
    }
    // Starting from 0, the flat case passes with its ratio near 1; each later blend must then beat
    // the one before by 0.2.
    EXPECT_GT(ratio, previous + 0.2f) << "blend " << blend;
    previous = ratio;
    s.Stop();
  }
  EXPECT_GT(previous, 2.5f);
}

TEST_F(Spatial, TurningTheListenerAroundMovesTheSoundToTheOtherEar) {
  AudioSource& s = Loop("Drip", 1);
  s.transform().SetPosition({3, 0, 0});
  Listen(1);
  EXPECT_GT(RightOverLeft(Listen(2)), 2.5f);
  ears.transform().SetEulerAngles({0, 180, 0});
  Listen(1);
  // A half turn about the vertical axis puts the source on the left, so the same bound applies
  // inverted: 1 / 2.5 = 0.4.
  EXPECT_LT(RightOverLeft(Listen(2)), 1 / 2.5f);
}

}  // namespace
