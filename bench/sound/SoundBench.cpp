// The cost of the sound system's end of frame (moving the voices with their objects and
// mixing 1/60 s on the loopback device) against the number of voices playing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "engine/sound/ClipDecoder.h"
#include "engine/sound/SoundSystem.h"
#include "testkit/TestWorld.h"

using namespace Platform;

namespace {

constexpr float kFrame = 1.0f / 60;

AssetRef<AudioClip> Tone(float frequency, float seconds) {
  auto data = std::make_shared<AudioClip::Data>();
  data->samples.resize(size_t(seconds * 44100));
  for (size_t i = 0; i < data->samples.size(); ++i)
    data->samples[i] = int16_t(8000 * std::sin(2 * std::numbers::pi * frequency * double(i) / 44100));
  auto clip = std::make_shared<AudioClip>();
  clip->frequency = 44100;
  clip->channels = 1;
  clip->frames = int(data->samples.size());
  clip->data = data;
  return clip;
}

// Voices spread around a listener, each on its own 3D source: looping clips, or one-shots;
// range(1) more sources have played and stopped, as most of a level's sources have.
void Mix(benchmark::State& state, bool oneShots) {
  TestKit::TestWorld tw;
  GameObject::Create("Ears").AddComponent<AudioListener>();
  auto clip = Tone(330, 4);
  int voices = int(state.range(0)), idle = int(state.range(1));
  std::vector<AudioSource*> sources;
  for (int i = 0; i < voices + idle; ++i) {
    float angle = float(i) * 0.7f;
    GameObject& o = GameObject::Create("Source");
    o.transform().SetPosition({3 * std::cos(angle), 0, 3 * std::sin(angle)});
    auto& s = o.AddComponent<AudioSource>();
    s.clip = clip;
    s.loop = !oneShots;
    s.spatialBlend = 1;
    sources.push_back(&s);
  }
  auto& system = *tw.world().Service<Engine::SoundSystem>();
  for (int i = voices; i < voices + idle; ++i) {
    sources[size_t(i)]->Play();
    sources[size_t(i)]->Stop();
  }
  sources.resize(size_t(voices));
  auto start = [&] {
    for (AudioSource* s : sources) oneShots ? s->PlayOneShot(clip) : s->Play();
  };
  start();
  int frame = 0;
  for (auto _ : state) {
    if (oneShots && ++frame % 200 == 0) start();  // before the 4 s clips run out
    system.EndFrame(tw.world(), kFrame);
    benchmark::DoNotOptimize(system.LastSamples().data());
  }
  state.counters["voices"] = voices;
  state.counters["idle"] = idle;
}

void BM_MixLoopingSources(benchmark::State& state) { Mix(state, false); }
void BM_MixOneShots(benchmark::State& state) { Mix(state, true); }

}  // namespace

BENCHMARK(BM_MixLoopingSources)
    ->Args({1, 0})->Args({8, 0})->Args({32, 0})->Args({64, 0})->Args({8, 200})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixOneShots)->Args({32, 0})->Unit(benchmark::kMicrosecond);
