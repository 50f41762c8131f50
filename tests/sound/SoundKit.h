// What the sound tests share: tones written as WAV files, a world whose loopback device
// they listen to, and measures of what was heard.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/sound/SoundSystem.h"
#include "testkit/TestWorld.h"

namespace SoundTests {

enum class WavEncoding { Pcm8, Pcm16, Float32 };

struct Tone {
  float frequency = 420;  // 0 writes silence
  float seconds = 1;
  float amplitude = 0.5f;
  int channels = 1;
  int rate = 44100;
  WavEncoding encoding = WavEncoding::Pcm16;
};
void WriteWav(const std::filesystem::path& file, const Tone& tone);

// Both ears of what the loopback device mixed, frame after frame.
struct Heard {
  std::vector<float> left, right;
  float Peak() const;  // of either ear
  // The dominant frequency, from the zero crossings of the left channel.
  float Frequency() const;
  // The amplitude of one frequency in the left channel, whatever its phase.
  float ToneAmplitude(float frequency) const;
};

// The level of the sound above `cutoff` Hz (both ears summed, through a steep high-pass),
// as a root mean square.
float HighBandLevel(const Heard& heard, float cutoff);
// The reverberation time (RT60, seconds) of what sounds from `after` seconds on, once the
// dry sound has stopped: from the Schroeder decay curve between -5 and -25 dB, extended to
// 60 dB.
float DecayTime(const Heard& heard, float after);

// Frames of 1/60 s: 735 samples at 44.1 kHz, whole periods of 420 Hz and 660 Hz, so tones
// restarted on a frame boundary come back in phase.
constexpr float kFrame = 1.0f / 60;

// Steps a world's frames and keeps what they mixed.
Heard Listen(TestKit::TestWorld& tw, int frames);
// The amplitude of a tone once a change of gain has settled (after one frame).
float SettledLevel(TestKit::TestWorld& tw, float frequency = 420);

class SoundTest : public ::testing::Test {
 protected:
  SoundTest();
  ~SoundTest() override;

  // A tone written to the temporary folder, read by the game's clip loader and named as
  // the asset store names clips ("sounds/<name>").
  Platform::AssetRef<Platform::AudioClip> Clip(const std::string& name, const Tone& tone);
  // An object with a source that does not play on its own.
  Platform::AudioSource& Source(const std::string& name, Platform::Vector3 position = {});
  // An object with the listener.
  Platform::AudioListener& Listener(Platform::Vector3 position = {});
  Heard Listen(int frames) { return SoundTests::Listen(tw, frames); }

  TestKit::TestWorld tw;
  TestKit::TempDir dir;
};

}  // namespace SoundTests
