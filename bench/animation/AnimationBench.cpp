// The cost of posing demons and props each frame: animators blending and cross-fading over
// ten-part rigs, and clip players looping ten-curve clips.
#include <benchmark/benchmark.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationSystem.h"
#include "engine/content/AssetStore.h"
#include "testkit/TestWorld.h"

using namespace Platform;

namespace {

// Writes generated clips and a controller into a temporary content folder, opens a test world on
// it, and fills the world with flat rigs that a shared loop then poses. Both benchmarks keep the
// same order: content, world, asset, rigs, timing. Clip curves and rig children meet only by name,
// Part0 to Part9, so kParts has to serve both.
constexpr int kParts = 10;

// A clip that swings every part of a rig about a different axis, with smooth keys.
nlohmann::json SwingClip(const std::string& name, float length, float amplitude) {
  nlohmann::json curves = nlohmann::json::array();
  for (int p = 0; p < kParts; ++p) {
    nlohmann::json keys = nlohmann::json::array();
    for (int k = 0; k <= 4; ++k) {
      // The sign flips from key to key, so the last of the five keys equals the first and the loop
      // closes without a jump. For Walk (length 1, amplitude 30), part 4 gets 30 * 5 / 10 = 15: x
      // is -15, 15, -15, 15, -15 at times 0, 0.25, 0.5, 0.75, 1.
      float a = amplitude * (k % 2 ? 1.0f : -1.0f) * float(p + 1) / kParts;
      keys.push_back({{"time", length * float(k) / 4}, {"value", {a, a * 0.5f, 0}}, {"interpolation", "smooth"}});
    }
    curves.push_back({{"path", "Part" + std::to_string(p)}, {"property", "localRotation"}, {"keys", keys}});
  }
  return {{"name", name}, {"length", length}, {"wrapMode", "Loop"}, {"curves", curves}};
}

// The way into Attack waits for the trigger, the way back has only an exit time, so one trigger
// leads to two cross-fades.
nlohmann::json DemonController() {
  auto blend = nlohmann::json::array({{{"clip", "clips/idle.json"}, {"threshold", 0}},
                                      {{"clip", "clips/walk.json"}, {"threshold", 1.5}},
                                      {{"clip", "clips/run.json"}, {"threshold", 4}}});
  return {{"parameters", {{{"name", "locomotion"}, {"type", "float"}}, {{"name", "Attack"}, {"type", "trigger"}}}},
          {"states",
           {{{"name", "Locomotion"},
             {"loop", true},
             {"blend", {{"parameter", "locomotion"}, {"motions", blend}}},
             {"transitions", {{{"to", "Attack"}, {"conditions", {{{"parameter", "Attack"}}}}, {"duration", 0.2}}}}},
            {{"name", "Attack"},
             {"clip", "clips/attack.json"},
             {"transitions", {{{"to", "Locomotion"}, {"exitTime", 1}, {"duration", 0.3}}}}}}}};
}

void WriteJson(const std::filesystem::path& file, const nlohmann::json& json) {
  // An output stream does not create missing folders, so clips/ and controllers/ must exist before
  // the file is opened.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << json.dump(1);
}

struct Content {
  TestKit::TempDir dir;
  Content() {
    WriteJson(dir.path() / "project.json", {{"levels", nlohmann::json::array()}});
    WriteJson(dir.path() / "clips/idle.json", SwingClip("Idle", 2, 5));
    WriteJson(dir.path() / "clips/walk.json", SwingClip("Walk", 1, 30));
    WriteJson(dir.path() / "clips/run.json", SwingClip("Run", 0.6f, 50));
    WriteJson(dir.path() / "clips/attack.json", SwingClip("Attack", 1.2f, 80));
    WriteJson(dir.path() / "controllers/demon.json", DemonController());
  }
};

GameObject& MakeRig(int index) {
  GameObject& root = GameObject::Create("Rig" + std::to_string(index));
  for (int p = 0; p < kParts; ++p) GameObject::Create("Part" + std::to_string(p), &root.transform());
  return root;
}

// The asset, or null with the benchmark marked as failed by the loader's message.
template <class T>
AssetRef<T> Load(benchmark::State& state, TestKit::TestWorld& tw, const std::string& path) {
  std::string error;
  auto asset = tw.world().Assets().Load<T>(path, error);
  if (!asset) state.SkipWithError(error.c_str());
  return asset;
}

// Times the animation pass of one frame, with `between` (a parameter change) before each.
template <class Between>
void PoseFrames(benchmark::State& state, TestKit::TestWorld& tw, int rigs, Between between) {
  // The pass is called directly, which keeps the rest of the frame out of the measured time; the
  // one full Step comes before the clock starts.
  auto& system = *tw.world().Service<Engine::AnimationSystem>();
  tw.Step();
  for (auto _ : state) {
    between();
    system.AfterLateUpdate(tw.world(), 1.0f / 60);
  }
  // Rate and invert together give time / (iterations * rigs): 1000 iterations over 200 rigs in 0.4
  // s show as 2 us.
  state.counters["per_rig"] = benchmark::Counter(double(state.iterations()) * rigs,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Demons walking at different speeds; one more starts an attack (a cross-fade) every frame.
void AnimatorsOnTenPartRigs(benchmark::State& state) {
  // Declared before the world, so the folder object is destroyed after it.
  Content content;
  TestKit::TestWorld tw(content.dir.path());
  auto controller = Load<AnimatorController>(state, tw, "controllers/demon.json");
  if (!controller) return;
  const int n = int(state.range(0));
  std::vector<Animator*> animators;
  for (int i = 0; i < n; ++i) {
    Animator& a = MakeRig(i).AddComponent<Animator>();
    a.controller = controller;
    // Runs from 0 to 4, the span of the blend's thresholds: rig 3 gets 1.5, exactly the walk, and
    // rig 4 gets 2, between walk and run.
    a.SetFloat("locomotion", float(i % 9) * 0.5f);
    animators.push_back(&a);
  }
  size_t frame = 0;
  // Takes the rigs in turn, so at least one is needed for the modulo. With 200 rigs, each is
  // triggered again after 200 frames, about 3.3 s, well past the 1.2 s attack clip.
  PoseFrames(state, tw, n, [&] { animators[frame++ % animators.size()]->SetTrigger("Attack"); });
}
BENCHMARK(AnimatorsOnTenPartRigs)->Arg(200)->Unit(benchmark::kMicrosecond);

// Props and doors: clip players looping one ten-curve clip each.
void ClipPlayersOnTenPartRigs(benchmark::State& state) {
  Content content;
  TestKit::TestWorld tw(content.dir.path());
  auto clip = Load<AnimationClip>(state, tw, "clips/walk.json");
  if (!clip) return;
  const int n = int(state.range(0));
  for (int i = 0; i < n; ++i) {
    Animation& a = MakeRig(i).AddComponent<Animation>();
    a.clip = clip;
    a.Play();
  }
  PoseFrames(state, tw, n, [] {});
}
BENCHMARK(ClipPlayersOnTenPartRigs)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
