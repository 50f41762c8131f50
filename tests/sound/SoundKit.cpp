/*
 * Makes known sounds, plays them in a test world and measures what comes out of the mix. A tone is
 * written as a WAV file and loaded through the engine's own decoder, then given to a source that
 * the test places and starts. Listen steps the world and gathers the left and right samples of
 * each frame into a Heard, which the measuring functions read without changing it. The listener's
 * volume is shared by all tests, so the fixture sets it to 1 before and after each one.
 */
#include "sound/SoundKit.h"

#include <cmath>
#include <complex>
#include <cstring>
#include <fstream>
#include <numbers>

#include "engine/sound/ClipDecoder.h"

namespace SoundTests {

using namespace Platform;

namespace {

// Writes the lowest byte first, as WAV requires: 0x1234 in two bytes goes out as 34 12. Bytes
// above the count are dropped.
void Put(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(char((value >> (8 * i)) & 0xFF));
}

// Eight-bit WAV samples are unsigned around 128, so -1, 0 and 1 become 1, 128 and 255. Sixteen-bit
// ones are signed, and the low two bytes of the cast keep the sign. The integer forms do not
// clamp, so v must stay within -1 to 1.
void PutSample(std::ofstream& out, float v, WavEncoding encoding) {
  switch (encoding) {
    case WavEncoding::Pcm8: Put(out, uint32_t(std::lround(v * 127 + 128)), 1); break;
    case WavEncoding::Pcm16: Put(out, uint32_t(int32_t(std::lround(v * 32767))), 2); break;
    case WavEncoding::Float32: {
      uint32_t bits;
      std::memcpy(&bits, &v, 4);
      Put(out, bits, 4);
      break;
    }
  }
}

}  // namespace

void WriteWav(const std::filesystem::path& file, const Tone& tone) {
  int bytesPerSample = tone.encoding == WavEncoding::Pcm8 ? 1 : tone.encoding == WavEncoding::Pcm16 ? 2 : 4;
  // The header comes before the samples and states their size, so the lengths are worked out
  // first: 0.5 s at 44100 Hz in 16-bit mono is 22050 frames and 44100 bytes.
  uint32_t frames = uint32_t(std::lround(tone.seconds * float(tone.rate)));
  uint32_t dataBytes = frames * uint32_t(tone.channels * bytesPerSample);
  std::ofstream out(file, std::ios::binary);
  out.write("RIFF", 4);
  // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and 8
  // of the data chunk's header make 36, plus the samples.
  Put(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);
  // Format tag 3 is IEEE float, 1 is integer PCM.
  Put(out, tone.encoding == WavEncoding::Float32 ? 3 : 1, 2);
  Put(out, uint32_t(tone.channels), 2);
  Put(out, uint32_t(tone.rate), 4);
  Put(out, uint32_t(tone.rate * tone.channels * bytesPerSample), 4);
  Put(out, uint32_t(tone.channels * bytesPerSample), 2);
  Put(out, uint32_t(bytesPerSample * 8), 2);
  out.write("data", 4);
  Put(out, dataBytes, 4);
  for (uint32_t i = 0; i < frames; ++i) {
    float v = tone.amplitude * std::sin(2 * std::numbers::pi_v<float> * tone.frequency * float(i) / float(tone.rate));
    for (int c = 0; c < tone.channels; ++c) PutSample(out, v, tone.encoding);
  }
}

float Heard::Peak() const {
  float peak = 0;
  for (size_t i = 0; i < left.size(); ++i) peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
  return peak;
}

// A sine changes sign twice a cycle, so half the crossings over the duration is its frequency: 840
// in one second give 420 Hz. This suits a single tone in a recording that is not empty.
float Heard::Frequency() const {
  int crossings = 0;
  for (size_t i = 1; i < left.size(); ++i)
    if ((left[i - 1] < 0) != (left[i] < 0)) ++crossings;
  return float(crossings) / 2 / (float(left.size()) / float(Engine::SoundSystem::SampleRate()));
}

// Correlates the left ear with one frequency, whatever its phase. A real sine gives half its
// amplitude at that frequency, hence the factor 2. Other tones cancel best when the recording
// holds whole cycles of them.
float Heard::ToneAmplitude(float frequency) const {
  std::complex<double> sum;
  double w = 2 * std::numbers::pi * frequency / Engine::SoundSystem::SampleRate();
  for (size_t i = 0; i < left.size(); ++i) sum += double(left[i]) * std::polar(1.0, -w * double(i));
  return left.empty() ? 0.0f : float(2 * std::abs(sum) / double(left.size()));
}

namespace {

// A second-order Butterworth high-pass (the audio cookbook's), run over a signal.
void HighPass(std::vector<double>& x, double cutoff) {
  // The coefficients are divided by a0 here, so the loop needs no division. Dividing by the root
  // of 2 sets the Butterworth Q of 0.707.
  double w = 2 * std::numbers::pi * cutoff / Engine::SoundSystem::SampleRate(), alpha = std::sin(w) / std::sqrt(2.0);
  double a0 = 1 + alpha, b0 = (1 + std::cos(w)) / 2 / a0, b1 = -(1 + std::cos(w)) / a0, b2 = b0;
  double a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (double& v : x) {
    double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older value moves first, and x1 takes the input before v is overwritten with the output.
    x2 = x1, x1 = v, y2 = y1, y1 = y;
    v = y;
  }
}

}  // namespace

float HighBandLevel(const Heard& heard, float cutoff) {
  std::vector<double> sum(heard.left.size());
  for (size_t i = 0; i < sum.size(); ++i) sum[i] = double(heard.left[i]) + double(heard.right[i]);
  // Each pass falls by 12 dB an octave, so two keep sounds well below the cutoff from counting in
  // the RMS level.
  for (int pass = 0; pass < 2; ++pass) HighPass(sum, cutoff);
  double energy = 0;
  for (double v : sum) energy += v * v;
  return sum.empty() ? 0.0f : float(std::sqrt(energy / double(sum.size())));
}

// Sums the energy from the end backwards, which gives a smooth decay curve that never rises. The
// time it takes from -5 to -25 dB, times three, is the time for 60 dB: 0.4 s gives 1.2 s. A
// recording that is silent or ends before `after` gives 0.
float DecayTime(const Heard& heard, float after) {
  size_t start = size_t(after * float(Engine::SoundSystem::SampleRate()));
  if (start >= heard.left.size()) return 0;
  std::vector<double> remaining(heard.left.size() - start + 1, 0.0);
  // The decrement inside the test lets the unsigned index reach a start of 0 without wrapping.
  for (size_t i = heard.left.size(); i-- > start;)
    remaining[i - start] = remaining[i - start + 1] + double(heard.left[i]) * heard.left[i] +
                           double(heard.right[i]) * heard.right[i];
  if (remaining[0] <= 0) return 0;
  auto when = [&](double db) {
    // These are energies, so decibels are divided by 10, not 20.
    double level = remaining[0] * std::pow(10.0, db / 10);
    size_t i = 0;
    while (i + 1 < remaining.size() && remaining[i] > level) ++i;
    return double(i) / Engine::SoundSystem::SampleRate();
  };
  return float(3 * (when(-25) - when(-5)));
}

float SettledLevel(TestKit::TestWorld& tw, float frequency) {
  // One frame is played and thrown away so that a change just made does not blur the measurement.
  Listen(tw, 1);
  return Listen(tw, 2).ToneAmplitude(frequency);
}

SoundTest::SoundTest() { AudioListener::SetVolume(1); }

SoundTest::~SoundTest() { AudioListener::SetVolume(1); }

AssetRef<AudioClip> SoundTest::Clip(const std::string& name, const Tone& tone) {
  WriteWav(dir.path() / name, tone);
  std::string error;
  auto clip = Engine::LoadAudioClip(dir.path() / name, error);
  EXPECT_TRUE(clip) << error;
  // The file lies in the test's own folder, but the clip takes a path like those of the game's
  // content.
  if (clip) clip->path = "sounds/" + name;
  return clip;
}

AudioSource& SoundTest::Source(const std::string& name, Vector3 position) {
  GameObject& object = GameObject::Create(name);
  object.transform().SetPosition(position);
  auto& source = object.AddComponent<AudioSource>();
  // The source stays silent until the test calls Play or PlayStinger.
  source.playOnAwake = false;
  return source;
}

AudioListener& SoundTest::Listener(Vector3 position) {
  GameObject& object = GameObject::Create("Ears");
  object.transform().SetPosition(position);
  return object.AddComponent<AudioListener>();
}

Heard Listen(TestKit::TestWorld& tw, int frames) {
  Heard heard;
  for (int f = 0; f < frames; ++f) {
    tw.Step(1, kFrame);
    auto samples = tw.world().Service<Engine::SoundSystem>()->LastSamples();
    // Samples are interleaved, so the step is the channel count and the first two of each group
    // are left and right.
    for (size_t i = 0; i + 1 < samples.size(); i += Engine::SoundSystem::Channels()) {
      heard.left.push_back(samples[i]);
      heard.right.push_back(samples[i + 1]);
    }
  }
  return heard;
}

}  // namespace SoundTests
