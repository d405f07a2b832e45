// One whole more-games frame (update, draw, present) at 1024 by 768 on SDL's dummy
// video driver while the row slides: every game picture drawn scaled with its shadow
// and badge over the full-screen background, the buttons on top.
#include <benchmark/benchmark.h>

#include "bench/BenchWorld.h"
#include "bench/ScreenFrames.h"
#include "framework/TDeltaTime.h"
#include "shell/TMoreGames.h"

namespace {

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
  TimeScreenFrames(state, screen, [&screen] {
    // Always sliding: on to the next game, and back from the last.
    if (screen.p == 0 && screen.dP == 0) {
      screen._prev();
      if (screen.dP == 0) screen._next();
    }
  });
}

}  // namespace

BENCHMARK(MoreGamesFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
