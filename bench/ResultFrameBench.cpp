// The frames of the screens that end a level, and of the awards screen, at 1024 by 768
// on SDL's dummy video driver, each over what it stands on in play:
// - the win screen over the in-game screen on a full board, from its start: the
//   lightning frame growing round the panel, three stars popping in with their
//   fireworks, the five lines of a timed level's pay flying in; started again once all
//   is in;
// - the lose screen over the same board: the half veil falling and the panel, its
//   message and buttons fading in, over and over (once in, the screen stands still and
//   its frames cost next to nothing);
// - the awards screen with half of the eighteen awards had, the rest faint, fading in
//   from black over and over, for the same reason.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "bench/BenchWorld.h"
#include "bench/InGameScreen.h"
#include "bench/ScreenFrames.h"
#include "campaign/TAwards.h"
#include "campaign/TAwardsScreen.h"
#include "campaign/TLoseScreen.h"
#include "campaign/TProfileManager.h"
#include "campaign/TWinScreen.h"
#include "campaign/WinPayment.h"
#include "levelplay/TParticle.h"

namespace {

// The in-game screen with a full board standing behind the screen to be timed.
TMainGame& GameBehind() {
  TMainGame& game = BenchInGameScreen();
  mainGame = &game;
  StartBenchLevel(game);
  return game;
}

// What runs before each pass: `again` before every n-th.
std::function<void()> Every(int n, std::function<void()> again) {
  return [n, again = std::move(again), passes = 0]() mutable {
    if (++passes < n) return;
    passes = 0;
    again();
  };
}

void WinScreenFrame(benchmark::State& state) {
  GameBehind();
  auto screen = std::make_unique<TWinScreen>();
  screen->setup();
  screen->stars = 3;
  screen->payment = CountWinPayment("TIMED", 25000, 95, 40, 12);
  screen->prepare();
  // Everything is in by five seconds: the panel at 1.5, the stars to 2.6, the lines to
  // 4; the last fireworks fade by then.
  TimeScreenFrames(state, *screen, Every(300, [&screen] { screen->prepare(); }));
  ClearParticles();
}

void LoseScreenFrame(benchmark::State& state) {
  GameBehind();
  auto screen = std::make_unique<TLoseScreen>();
  screen->setup();
  auto start = [&screen] {
    screen->prepare();
    screen->fade = 0;
  };
  start();
  // The fade-in takes 20 frames.
  TimeScreenFrames(state, *screen, Every(20, start));
}

void AwardsScreenFrame(benchmark::State& state) {
  // The in-game screen's button underlay stands in the corner.
  mainGame = &BenchInGameScreen();
  profileManager = std::make_unique<TProfileManager>();
  auto p = std::make_shared<TProfile>();
  p->hero = 0;
  profileManager->profile = p;
  auto screen = std::make_unique<TAwardsScreen>();
  screen->setup();
  for (size_t k = 0; k < awardsFemale.size(); k += 2) p->awards.push_back(awardsFemale[k]);
  screen->prepare();
  TimeScreenFrames(state, *screen, Every(20, [&screen] { screen->prepare(); }));
  state.counters["awards"] = static_cast<double>(awardsFemale.size());
  profileManager.reset();
}

}  // namespace

BENCHMARK(WinScreenFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(LoseScreenFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(AwardsScreenFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
