// Frame cost of drawing, offscreen on the machine's GL (llvmpipe in CI), at each of the
// game's quality levels and two screen sizes: a furnished room of 300 objects under 16
// lights (12 point, 4 spot, half of them casting shadows), and the sandbox house seen from
// its start. Counters: draw calls and GL calls, CPU submission time per frame (the
// renderer's own work, without waiting for the GPU), shadow maps in use and drawn again, GPU
// memory (textures, render targets, shadow maps).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "engine/render/RenderSystem.h"
#include "platform/Camera.h"
#include "platform/Rendering.h"
#include "testkit/TestWorld.h"

namespace {

using namespace Platform;

void BuildRoom(Engine::World& world) {
  world.BeginBuild();
  const PrimitiveType shapes[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder};
  for (int i = 0; i < 300; ++i) {
    GameObject& o = world.CreateObject("Prop");
    o.transform().SetLocalPosition({float(i % 20) * 1.5f - 14, 0.5f, float(i / 20) * 1.5f});
    o.transform().SetLocalEulerAngles({0, float(i * 37 % 360), 0});
    o.AddComponent<MeshFilter>().primitive = shapes[i % 4];
    auto& r = o.AddComponent<MeshRenderer>();
    auto m = std::make_shared<Material>();
    m->color = {0.3f + 0.02f * float(i % 30), 0.4f, 0.5f};
    r.materials = {m};
  }
  GameObject& floor = world.CreateObject("Floor");
  floor.transform().SetLocalScale({4, 1, 3});
  floor.transform().SetLocalPosition({0, 0, 10});
  floor.AddComponent<MeshFilter>().primitive = PrimitiveType::Plane;
  floor.AddComponent<MeshRenderer>();
  for (int i = 0; i < 16; ++i) {
    GameObject& o = world.CreateObject("Lamp");
    o.transform().SetLocalPosition({float(i % 4) * 8 - 12, 2.5f, float(i / 4) * 6 + 1});
    o.transform().SetLocalEulerAngles({90, 0, 0});
    auto& l = o.AddComponent<Light>();
    l.type = i % 4 == 0 ? LightType::Spot : LightType::Point;
    l.range = 7;
    l.spotAngle = 70;
    l.intensity = 2;
    l.shadows = i < 8;
  }
  GameObject& cam = world.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetLocalPosition({0, 6, -8});
  cam.transform().SetLocalEulerAngles({30, 0, 0});
  cam.AddComponent<Camera>();
  world.EndBuild();
}

void Measure(benchmark::State& state, TestKit::TestWorld& tw) {
  auto& render = *tw.world().Service<Engine::RenderSystem>();
  render.SetQuality(int(state.range(2)));
  state.SetLabel(render.Quality().name);
  render.SetDrawEveryFrame(true);
  // Warm up: the first frames upload meshes and textures and have the driver compile its
  // shader variants (llvmpipe compiles one per multisampling state).
  tw.Step(3);
  glFinish();
  if (!render.Error().empty()) state.SkipWithError(render.Error().c_str());
  double cpuMs = 0;
  for (auto _ : state) {
    tw.Step();
    cpuMs += render.Stats().cpuMs;
    glFinish();  // the CPU rasteriser works behind the calls: count it in
  }
  state.counters["draw_calls"] = render.Stats().drawCalls;
  state.counters["cpu_ms"] = cpuMs / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["visible"] = render.Stats().visibleObjects;
  state.counters["shadow_maps"] = render.Stats().shadowMaps;
  state.counters["shadow_redraws"] = render.Stats().shadowRedraws;
  state.counters["gl_calls"] = render.Stats().glCalls;
  const auto& s = render.Stats();
  state.counters["gpu_mib"] = double(s.textureBytes + s.targetBytes + s.shadowBytes) / (1 << 20);
}

void Room(benchmark::State& state) {
  TestKit::TestWorld tw;
  tw.input().SetScreenSize(int(state.range(0)), int(state.range(1)));
  BuildRoom(tw.world());
  Measure(state, tw);
}

void Sandbox(benchmark::State& state) {
  TestKit::TestWorld tw;
  tw.input().SetScreenSize(int(state.range(0)), int(state.range(1)));
  if (!tw.LoadFile("levels/sandbox.json")) return state.SkipWithError(tw.LastError().c_str());
  Measure(state, tw);
}

}  // namespace

// Width, height, quality level of the game's project (0 "Low", 1 "Medium", 2 "High").
BENCHMARK(Room)
    ->ArgsProduct({{1280}, {720}, {0, 1, 2}})
    ->ArgsProduct({{2400}, {1080}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(Sandbox)
    ->ArgsProduct({{1280}, {720}, {0, 1, 2}})
    ->ArgsProduct({{2400}, {1080}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
