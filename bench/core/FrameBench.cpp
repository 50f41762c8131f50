// The cost of the frame loop itself: dispatching ticks to many behaviours.
#include <benchmark/benchmark.h>

#include "testkit/TestWorld.h"

using namespace Platform;

namespace {

class Ticker : public Behaviour {
 public:
  bool flag = false;
  int count = 0;
  void Update() override { count += flag ? 2 : 1; }
  static void Reflect(TypeBuilder<Ticker>& t) { t.Field("flag", &Ticker::flag); }
};

void FrameDispatch(benchmark::State& state) {
  TypeRegistry::Global().Add<Ticker>("BenchTicker");
  TestKit::TestWorld tw;
  const int n = int(state.range(0));
  for (int i = 0; i < n; ++i) GameObject::Create("t").AddComponent<Ticker>();
  tw.Step();
  for (auto _ : state) tw.Step();
  // Seconds per behaviour tick; the console shows it scaled (ns, us).
  state.counters["per_behaviour"] = benchmark::Counter(
      double(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

void CreateAndDestroyObjects(benchmark::State& state) {
  TypeRegistry::Global().Add<Ticker>("BenchTicker");
  TestKit::TestWorld tw;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) Destroy(GameObject::Create("t").AddComponent<Ticker>().gameObject());
    tw.Step();
  }
}
BENCHMARK(CreateAndDestroyObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
