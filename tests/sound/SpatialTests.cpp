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
  float Level(int frames = 2) {
    Listen(1);  // let the gain settle on its new value
    return Listen(frames).ToneAmplitude(420);
  }
};

struct Falloff {
  AudioRolloffMode rolloff;
  float blend, distance, expected;  // loudness relative to the same source at 1 unit
};

TEST_F(Spatial, LoudnessFallsWithDistanceByTheRolloff) {
  AudioSource& near = Loop("Near", 1);
  float reference = Level();
  near.Stop();
  for (Falloff f : {Falloff{AudioRolloffMode::Logarithmic, 1, 2, 0.5f},
                    Falloff{AudioRolloffMode::Logarithmic, 1, 8, 0.125f},
                    Falloff{AudioRolloffMode::Logarithmic, 1, 50, 0.1f},  // maxDistance 10: falls no further
                    Falloff{AudioRolloffMode::Linear, 1, 5.5f, 0.5f},
                    Falloff{AudioRolloffMode::Linear, 1, 12, 0},
                    Falloff{AudioRolloffMode::Logarithmic, 0, 8, 1},  // flat: distance does not matter
                    Falloff{AudioRolloffMode::Logarithmic, 0.5f, 4, 0.625f}}) {
    SCOPED_TRACE(::testing::Message() << "rolloff " << int(f.rolloff) << ", blend " << f.blend << ", at "
                                      << f.distance);
    AudioSource& s = Loop("Far", f.distance, f.blend);
    s.rolloff = f.rolloff;
    s.maxDistance = 10;
    EXPECT_NEAR(Level() / reference, f.expected, 0.01f);
    s.Stop();
  }
}

TEST_F(Spatial, SourceAndListenerAreHeardWhereTheirObjectsAre) {
  AudioSource& s = Loop("Demon", 2);
  float at2 = Level();
  s.transform().SetPosition({0, 0, 8});
  EXPECT_NEAR(Level() / at2, 0.25f, 0.01f);
  ears.transform().SetPosition({0, 0, 6});
  EXPECT_NEAR(Level() / at2, 1.0f, 0.01f);
}

TEST_F(Spatial, ASourceOnTheRightIsLouderInTheRightEarUntilTheListenerTurns) {
  AudioSource& s = Loop("Drip", 1);
  s.transform().SetPosition({3, 0, 0});
  Listen(1);
  Heard heard = Listen(2);
  Heard left{heard.right, heard.left};
  EXPECT_GT(left.ToneAmplitude(420), 2 * heard.ToneAmplitude(420));
  ears.transform().SetEulerAngles({0, 180, 0});
  Listen(1);
  heard = Listen(2);
  left = Heard{heard.right, heard.left};
  EXPECT_GT(heard.ToneAmplitude(420), 2 * left.ToneAmplitude(420));
}

}  // namespace
