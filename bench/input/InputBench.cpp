// What input and preferences cost the game per frame: turning a frame's events into state
// and reading it back as the player scripts do, and the look's preference read each tick.
// Heap allocations are counted too: the frame's input work should make none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/input/InputState.h"
#include "engine/prefs/PreferenceStore.h"
#include "testkit/TestWorld.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// GCC cannot see that this new and delete are a pair over malloc and free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

using Engine::InputEvent;
using Platform::KeyCode;

std::vector<Engine::AxisBinding> GameAxes() {
  auto keys = [](std::string name, std::vector<std::string> pos, std::vector<std::string> neg) {
    Engine::AxisBinding a;
    a.name = std::move(name);
    a.positiveKeys = std::move(pos);
    a.negativeKeys = std::move(neg);
    return a;
  };
  auto device = [](std::string name, std::string axis) {
    Engine::AxisBinding a;
    a.name = std::move(name);
    a.deviceAxis = std::move(axis);
    a.sensitivity = 0.1f;
    return a;
  };
  return {keys("Horizontal", {"D", "RightArrow"}, {"A", "LeftArrow"}),
          keys("Vertical", {"W", "UpArrow"}, {"S", "DownArrow"}),
          device("Horizontal", "left stick x"), device("Vertical", "left stick y"),
          device("Mouse X", "mouse x"), device("Mouse Y", "mouse y"),
          device("Mouse X", "right stick x"), device("Mouse Y", "right stick y")};
}

// One frame of a player walking and looking: motion every frame, a key now and then, and
// the reads of the motor, the camera and the interaction scripts.
void InputFrame(benchmark::State& state) {
  Engine::InputState input;
  input.SetBindings(GameAxes(), {{"Jump", {"Space"}}, {"Fire1", {"LeftControl", "mouse 0"}}});
  InputEvent move;
  move.type = InputEvent::Type::MouseMove;
  move.delta = {3, -1};
  InputEvent key;
  key.key = KeyCode::W;
  long frame = 0;
  long before = allocations;
  for (auto _ : state) {
    input.Push(move);
    key.type = ++frame % 30 < 15 ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    input.Push(key);
    input.BeginFrame(1.0f / 60);
    float sum = input.Axis("Horizontal") + input.Axis("Vertical") + input.Axis("Mouse X") + input.Axis("Mouse Y");
    bool any = input.ButtonDown("Jump") | input.Button("Fire1") | input.KeyUp(KeyCode::E) | input.MouseDown(1);
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(any);
  }
  state.counters["allocs_per_frame"] = double(allocations - before) / double(state.iterations());
}
BENCHMARK(InputFrame);

void TouchFrame(benchmark::State& state) {
  Engine::InputState input;
  InputEvent e;
  e.finger = 0;
  long frame = 0;
  long before = allocations;
  for (auto _ : state) {
    long phase = frame++ % 20;
    e.type = phase == 0 ? InputEvent::Type::TouchDown : phase == 19 ? InputEvent::Type::TouchUp : InputEvent::Type::TouchMove;
    e.position = {100.0f + float(phase), 200};
    input.Push(e);
    input.BeginFrame(1.0f / 60);
    benchmark::DoNotOptimize(input.MousePosition());
    benchmark::DoNotOptimize(input.Touches().size());
  }
  state.counters["allocs_per_frame"] = double(allocations - before) / double(state.iterations());
}
BENCHMARK(TouchFrame);

void PreferenceRead(benchmark::State& state) {
  TestKit::TempDir dir;
  Engine::PreferenceStore store(dir.path() / "prefs.json");
  for (const char* key : {"QualitySetting", "Difficulty", "Music", "SavingIndex"}) store.SetInt(key, 1);
  store.SetFloat("MouseSensivity", 0.75f);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetFloat("MouseSensivity", 1));
}
BENCHMARK(PreferenceRead);

// A save point's write: the whole file replaced and flushed to disk.
void PreferenceSave(benchmark::State& state) {
  TestKit::TempDir dir;
  Engine::PreferenceStore store(dir.path() / "prefs.json");
  int index = 0;
  for (auto _ : state) {
    store.SetInt("SavingIndex", ++index);
    store.Save();
  }
}
BENCHMARK(PreferenceSave)->Unit(benchmark::kMicrosecond);

}  // namespace
