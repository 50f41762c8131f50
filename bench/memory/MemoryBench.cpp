// An hour of game time in the sandbox house, as fast as the machine runs it: its two
// demons hunt a restless player (who taps free whenever caught and is healed each time he
// is hit, so the hunt never ends), the storm flashes and rolls, and the clock is set past
// the hour so time-up never comes. Resident memory and the heap in use are read after the
// first minute and at the end; either growing by more than 256 KiB fails the program, and
// with it `make bench`: nothing may pile up frame after frame in a long session.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>

#include "core/GameContext.h"
#include "demons/DemonScript.h"
#include "demons/EnemySpawnerScript.h"
#include "menu/Timer.h"
#include "menu/YouWin.h"
#include "platform/Scene.h"
#include "player/HeroPlayerScript.h"
#include "testkit/RestlessPlayer.h"
#include "testkit/TestWorld.h"

namespace {

constexpr int kFramesPerMinute = 60 * 60;
constexpr long kGrowthLimitKiB = 256;
bool grew = false;

long HeapKilobytes() { return long(mallinfo2().uordblks / 1024); }

void HourInTheSandbox(benchmark::State& state) {
  TestKit::TestWorld tw;
  if (!tw.LoadFile("sandbox")) return state.SkipWithError(tw.LastError().c_str());
  // Neither the clock nor the way out may end the hour.
  for (Timer* timer : Platform::FindObjectsOfType<Timer>()) timer->timeRemaining = 2 * 3600;
  for (YouWin* exit : Platform::FindObjectsOfType<YouWin>()) exit->gameObject().SetActive(false);
  Gravemoor::HeroPlayerScript& hero = *Gravemoor::Game().player;
  TestKit::RestlessPlayer player(tw);
  long resident = 0, heap = 0, bites = 0, demonsAlive = 0;
  for (auto _ : state) {
    for (int frame = 1; frame <= 60 * kFramesPerMinute; ++frame) {
      player.Frame(hero.isCaughtByEnemy);
      tw.Step();
      if (hero.Health < 100) ++bites, hero.Health = 100;
      if (frame % kFramesPerMinute == 0) demonsAlive += long(Platform::FindObjectsOfType<Gravemoor::DemonScript>().size());
      if (frame == kFramesPerMinute) resident = TestKit::ResidentKilobytes(), heap = HeapKilobytes();
    }
  }
  long residentGrowth = TestKit::ResidentKilobytes() - resident, heapGrowth = HeapKilobytes() - heap;
  state.counters["resident_growth_KiB"] = double(residentGrowth);
  state.counters["heap_growth_KiB"] = double(heapGrowth);
  state.counters["bites"] = double(bites);
  state.counters["demons_alive"] = double(demonsAlive) / 60;
  if (residentGrowth > kGrowthLimitKiB || heapGrowth > kGrowthLimitKiB) {
    grew = true;
    state.SkipWithError("memory grew by more than 256 KiB after the first minute");
  }
}
BENCHMARK(HourInTheSandbox)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (grew) std::fprintf(stderr, "bench_memory: an hour of play grew the memory by more than 256 KiB\n");
  return grew ? 1 : 0;
}
