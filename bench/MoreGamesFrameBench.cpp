// One whole more-games frame (update, draw, present) at 1024 by 768 on SDL's dummy
// video driver while the row slides: every game picture drawn scaled with its shadow
// and badge over the full-screen background, the buttons on top.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/BenchWorld.h"
#include "framework/FrameEnd.h"
#include "framework/TDeltaTime.h"
#include "platform/Display.h"
#include "shell/TMoreGames.h"

namespace {

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void MoreGamesFrame(benchmark::State& state) {
  BenchWorld::get();
  if (!deltaTime) deltaTime = TDeltaTime::Create(60);
  TMoreGames screen;
  screen.prepare();
  if (screen.games.empty()) {
    state.SkipWithError("the more-games screen found no data");
    return;
  }
  screen.fade = screen.dFade = 0;
  std::vector<double> frames;
  for (auto _ : state) {
    // Always sliding: on to the next game, and back from the last.
    if (screen.p == 0 && screen.dP == 0) {
      screen._prev();
      if (screen.dP == 0) screen._next();
    }
    const auto t0 = std::chrono::steady_clock::now();
    Cls();
    screen.update();
    screen.draw();
    EndFrame(false, true);
    const double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(frame);
    frames.push_back(frame);
  }
  state.counters["median_ms"] = Median(frames) * 1e3;
}

}  // namespace

BENCHMARK(MoreGamesFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
