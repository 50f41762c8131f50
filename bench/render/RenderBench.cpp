// Frame cost of drawing, offscreen on the machine's GL (llvmpipe in CI), at each of the
// game's quality levels and two screen sizes: a furnished room of 300 objects under 16
// lights (12 point, 4 spot, half of them casting shadows), and the sandbox house seen from
// its start. Budget holds the gameplay level (the house, the sandbox until the house
// exists) to the phone's budget of docs/architecture.md at each quality level on a phone's
// screen: a level over it fails the program, and with it `make bench`. Counters: draw calls and GL calls, CPU submission time per frame (the
// renderer's own work, without waiting for the GPU), shadow maps in use and drawn again, GPU
// memory (textures, render targets, shadow maps).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/render/RenderSystem.h"
#include "platform/Camera.h"
#include "platform/Log.h"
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

// One row of the budget table: the quality level's name, then its limits.
struct Budget {
  int drawCalls = 0;
  int64_t triangles = 0;
  int lightsPerCluster = 0;
  double textureMiB = 0, gpuMiB = 0;
};

std::string Cell(std::string text) {
  size_t a = text.find_first_not_of(" `"), b = text.find_last_not_of(" `");
  return a == std::string::npos ? "" : text.substr(a, b - a + 1);
}

// The rows under the heading "A phone's budget": | Low | 100 | 150000 | 6 | 32 | 64 |.
std::map<std::string, Budget> ReadBudgets() {
  std::ifstream page(GRAVEMOOR_BUDGET_PAGE);
  std::map<std::string, Budget> budgets;
  bool inSection = false;
  for (std::string line; std::getline(page, line);) {
    if (line.starts_with("## ")) inSection = line == "## A phone's budget";
    if (!inSection || !line.starts_with("| ")) continue;
    std::vector<std::string> cells;
    std::stringstream row(line.substr(1));
    for (std::string cell; std::getline(row, cell, '|');) cells.push_back(Cell(cell));
    if (cells.size() < 6 || cells[1].empty() || !std::isdigit(static_cast<unsigned char>(cells[1][0]))) continue;
    budgets[cells[0]] = {std::stoi(cells[1]), std::stoll(cells[2]), std::stoi(cells[3]), std::stod(cells[4]), std::stod(cells[5])};
  }
  return budgets;
}

bool overBudget = false;

void Check(std::string& faults, const std::string& what, double value, double limit) {
  if (value > limit) faults += Platform::Concat(faults.empty() ? "" : "; ", what, " ", value, " > ", limit);
}

void PhoneBudget(benchmark::State& state) {
  TestKit::TestWorld tw;
  tw.input().SetScreenSize(2400, 1080);
  std::string level = std::filesystem::exists(std::filesystem::path(GRAVEMOOR_CONTENT) / "levels/house.json") ? "levels/house.json"
                                                                                                          : "levels/sandbox.json";
  if (!tw.LoadFile(level)) return state.SkipWithError(tw.LastError().c_str());
  auto& render = *tw.world().Service<Engine::RenderSystem>();
  render.SetQuality(int(state.range(0)));
  render.SetDrawEveryFrame(true);
  state.SetLabel(level + " " + render.Quality().name);
  auto budgets = ReadBudgets();
  auto budget = budgets.find(render.Quality().name);
  if (budget == budgets.end())
    return state.SkipWithError(("docs/architecture.md gives no budget for " + render.Quality().name).c_str());
  tw.Step(3);
  for (auto _ : state) tw.Step();
  const auto& s = render.Stats();
  double textureMiB = double(s.textureBytes) / (1 << 20), gpuMiB = double(s.textureBytes + s.targetBytes + s.shadowBytes) / (1 << 20);
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["triangles"] = double(s.triangles);
  state.counters["lights_per_cluster"] = s.mostLightsInCluster;
  state.counters["texture_mib"] = textureMiB;
  state.counters["gpu_mib"] = gpuMiB;
  std::string faults;
  Check(faults, "draw calls", s.drawCalls, budget->second.drawCalls);
  Check(faults, "triangles", double(s.triangles), double(budget->second.triangles));
  Check(faults, "lights in the fullest cluster", s.mostLightsInCluster, budget->second.lightsPerCluster);
  Check(faults, "texture MiB", textureMiB, budget->second.textureMiB);
  Check(faults, "GPU MiB", gpuMiB, budget->second.gpuMiB);
  if (faults.empty()) return;
  overBudget = true;
  state.SkipWithError(("over the phone's budget of docs/architecture.md: " + faults).c_str());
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
BENCHMARK(PhoneBudget)->DenseRange(0, 2)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (overBudget) std::fprintf(stderr, "bench_render: the gameplay level is over the phone's budget\n");
  return overBudget ? 1 : 0;
}
