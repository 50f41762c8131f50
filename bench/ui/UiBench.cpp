// The cost of a HUD per frame: layout, a finger dragging across it (raycasts and events),
// and, with a GL context, building and drawing every widget (Mesa's llvmpipe here).
#include <benchmark/benchmark.h>

#include <optional>

#include "testkit/TestWorld.h"
#include "platform/UI.h"
#include "ui/GlContext.h"

using namespace Platform;

namespace {

// n buttons in a grid, each with an icon and a caption, like a crowded inventory screen.
void BuildHud(TestKit::TestWorld& tw, int n) {
  tw.input().SetScreenSize(1280, 720);
  tw.world().BeginBuild();
  auto& canvas = GameObject::Create("Canvas").AddComponent<Canvas>();
  canvas.matchWidthOrHeight = 1;
  for (int i = 0; i < n; ++i) {
    GameObject& button = GameObject::Create("Button " + std::to_string(i), &canvas.transform());
    auto& r = button.AddComponent<RectTransform>();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.sizeDelta = {80, 60};
    r.SetAnchoredPosition({float(i % 20) * 90, float(i / 20 % 16) * 65});
    auto& image = button.AddComponent<Image>();
    button.AddComponent<Button>().targetGraphic = &image;
    GameObject& label = GameObject::Create("Label", &button.transform());
    auto& lr = label.AddComponent<RectTransform>();
    lr.anchorMin = {0, 0}, lr.anchorMax = {1, 1}, lr.sizeDelta = {0, 0};
    auto& text = label.AddComponent<Text>();
    text.text = "Item " + std::to_string(i);
    text.fontSize = 18;
  }
  tw.world().EndBuild();
}

void Drag(TestKit::TestWorld& tw, int frame) {
  Engine::InputEvent e;
  e.type = frame == 0 ? Engine::InputEvent::Type::TouchDown : Engine::InputEvent::Type::TouchMove;
  e.position = {float(frame % 1000), 300};
  tw.input().Push(e);
}

// Without a current context the UI lays out and dispatches but draws nothing.
void Run(benchmark::State& state, bool draw) {
  std::optional<UiTests::GlContext> gl;
  if (draw && !gl.emplace(1280, 720).Ok()) return state.SkipWithError(gl->Error().c_str());
  TestKit::TestWorld tw;
  BuildHud(tw, int(state.range(0)));
  int frame = 0;
  tw.Step();
  for (auto _ : state) {
    Drag(tw, frame++);
    tw.Step();
  }
}

void HudFrameHeadless(benchmark::State& state) { Run(state, false); }
BENCHMARK(HudFrameHeadless)->Arg(0)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

void HudFrameDrawn(benchmark::State& state) { Run(state, true); }
BENCHMARK(HudFrameDrawn)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace
