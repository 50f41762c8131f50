// From starting the game (execve) to its first frame on screen (the end of frame 1, after the
// swap), warm: the files are in the page cache after the first round. Each round starts the
// bare SDL2 + GL program (bench_bare_window) and then the game, so the machine's drift hits
// both alike; the counters are the medians and the median of each round's ratio. The game
// writes its input script (--record) right after the frame; the script goes to a pipe, and
// the time is taken when its first byte arrives. Runs under SDL's offscreen video driver
// unless SDL_VIDEODRIVER says otherwise.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Milliseconds from the fork to the first byte written to --record; -1 if none came.
double FirstFrame(const char* program, std::vector<std::string> args) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  auto start = std::chrono::steady_clock::now();
  pid_t child = fork();
  if (child == 0) {
    // The write end becomes descriptor 3, whichever numbers the pipe was given.
    int writer = fcntl(fds[1], F_DUPFD, 10);
    close(fds[0]), close(fds[1]);
    dup2(writer, 3);
    close(writer);
    args.insert(args.begin(), program);
    args.insert(args.end(), {"--record", "/dev/fd/3"});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program, argv.data());
    _exit(127);
  }
  close(fds[1]);
  char byte = 0;
  bool came = read(fds[0], &byte, 1) == 1;
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  char rest[4096];
  while (read(fds[0], rest, sizeof rest) > 0) {
  }
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return came ? ms : -1;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void MenuFirstFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  std::vector<double> bare, game, ratio;
  for (auto _ : state) {
    double b = FirstFrame(BARE_WINDOW_EXECUTABLE, {});
    double g = FirstFrame(GRAVEMOOR_EXECUTABLE, {"--frames", "1"});
    if (b < 0 || g < 0) return state.SkipWithError("a program ended before its first frame");
    state.SetIterationTime(g / 1000);
    bare.push_back(b), game.push_back(g), ratio.push_back(g / b);
  }
  state.counters["game_ms"] = Median(game);
  state.counters["bare_ms"] = Median(bare);
  state.counters["ratio"] = Median(ratio);
}

}  // namespace

BENCHMARK(MenuFirstFrame)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);
