// The main menu's busy frame (update, draw, present) at 1024 by 768 on SDL's dummy
// video driver, once its scene is in full swing: pond sparkles, cauldron bubbles,
// chimney smoke and some thirty falling feathers; and the same scene under the mode
// choice's spinning panel, the busiest of the dialogs drawn over it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "bench/BenchWorld.h"
#include "framework/TDeltaTime.h"
#include "levelplay/TParticle.h"
#include "shell/Globals.h"
#include "shell/TLisc.h"
#include "shell/dialogs/DialogSupport.h"
#include "tests/support/InGameWorld.h"

namespace {

constexpr int WARM_FRAMES = 900;  // 15 s: feathers, smoke and bubbles at their full count
constexpr int TIMED_FRAMES = 400;

TMainMenu& Menu() {
  static TMainMenu& menu = []() -> TMainMenu& {
    BenchWorld::get();
    if (!deltaTime) deltaTime = TDeltaTime::Create(60);
    CreateInGameManagers();
    TParticle::setup();
    mainMenu = std::make_unique<TMainMenu>();
    mainMenu->setup();
    modeSelection = std::make_unique<TModeSelection>();
    modeSelection->setup();
    InstallMenuScene();
    mainMenu->prepare(0);
    for (int i = 0; i < WARM_FRAMES; ++i) ModalFrame(*mainMenu);
    return *mainMenu;
  }();
  return menu;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void TimeFrames(benchmark::State& state, TEkran& screen, const std::function<void()>& between) {
  std::vector<double> frames;
  for (auto _ : state) {
    between();
    const auto t0 = std::chrono::steady_clock::now();
    ModalFrame(screen);
    const auto t1 = std::chrono::steady_clock::now();
    const double frame = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(frame);
    frames.push_back(frame);
  }
  state.counters["median_ms"] = Median(frames) * 1e3;
  state.counters["feathers"] = static_cast<double>(TLisc::list.size());
  state.counters["particles"] = static_cast<double>(particleList.size() + Menu().smokeParts.size());
}

void MainMenuFrame(benchmark::State& state) {
  TMainMenu& menu = Menu();
  TimeFrames(state, menu, [] {});
}

void ModeChoiceFrame(benchmark::State& state) {
  Menu();
  TModeSelection& m = *modeSelection;
  m.prepare();
  // The panel spins in and out again, round after round.
  TimeFrames(state, m, [&m] {
    if (m.fade2 == 1) m.state = "HIDE";
    if (m.state == "HIDE" && m.fade2 == 0) m.prepare();
  });
}

}  // namespace

BENCHMARK(MainMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(TIMED_FRAMES);
BENCHMARK(ModeChoiceFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(TIMED_FRAMES);
