// The main menu's busy frame (update, draw, present) at 1024 by 768 on SDL's dummy
// video driver, once its scene is in full swing: pond sparkles, cauldron bubbles,
// chimney smoke and some thirty falling feathers; and the same scene under the mode
// choice's spinning panel, the busiest of the dialogs drawn over it.
#include <benchmark/benchmark.h>

#include "bench/BenchWorld.h"
#include "bench/ScreenFrames.h"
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

void Counts(benchmark::State& state) {
  state.counters["feathers"] = static_cast<double>(TLisc::list.size());
  state.counters["particles"] = static_cast<double>(particleList.size() + Menu().smokeParts.size());
}

void MainMenuFrame(benchmark::State& state) {
  TimeScreenFrames(state, Menu(), [] {});
  Counts(state);
}

void ModeChoiceFrame(benchmark::State& state) {
  Menu();
  TModeSelection& m = *modeSelection;
  m.prepare();
  // The panel spins in and out again, round after round.
  TimeScreenFrames(state, m, [&m] {
    if (m.fade2 == 1) m.state = "HIDE";
    if (m.state == "HIDE" && m.fade2 == 0) m.prepare();
  });
  Counts(state);
}

}  // namespace

BENCHMARK(MainMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(TIMED_FRAMES);
BENCHMARK(ModeChoiceFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(TIMED_FRAMES);
