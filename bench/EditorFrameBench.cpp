// One whole editor frame (update, draw, present) at 1024 by 768 on SDL's dummy video
// driver at its busiest: a full 10 by 10 board of chips with creators, chains and
// chests, every palette shown, and a click on the board in every frame, so each frame
// puts a chip, rebuilds the border frames and looks for ready lines on the whole board.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/BenchWorld.h"
#include "editor/TEditor.h"
#include "framework/FrameEnd.h"
#include "framework/TDeltaTime.h"
#include "platform/Display.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "tests/support/InGameWorld.h"

namespace {

TEditor& Editor() {
  static TEditor& ed = []() -> TEditor& {
    BenchWorld::get();
    if (!deltaTime) deltaTime = TDeltaTime::Create(60);
    if (!globalSnd) {
      CreateInGameManagers();
      LoadInGameResources();
    }
    static TEditor one;
    one.setup();
    one.prepare();
    return one;
  }();
  return ed;
}

void FillBoard(TEditor& ed) {
  RandomReset();
  ed.level_NEW();
  ed.showAll = 1;
  for (int id = 1; id <= 6; ++id) ed.checkPickedTile(ed.m3Game->getChipData(id));
  for (const ChipDataPtr& cd : ed.m3Game->bonusList) ed.checkPickedTile(cd);
  ed.level_RANDOM();
  for (const TilePtr& t : ed.level->tile) {
    if (t->r == 0) t->creator = 1;
    if ((t->r + t->c) % 7 == 3) t->chain = 1 + t->c % 2;
    if ((t->r * 3 + t->c) % 11 == 5) t->chest = 1 + t->r % 2;
    if (t->r > 6) t->setTileData(ed.m3Game->getTileData(2 + t->c % 2));
  }
  ed.picked = {nullptr, nullptr, ed.m3Game->getChipData(3)};
  ed.createMatchesList();
}

void EditorFrame(benchmark::State& state) {
  TEditor& ed = Editor();
  BenchWorld& w = BenchWorld::get();
  FillBoard(ed);
  std::vector<double> frames;
  int k = 0;
  for (auto _ : state) {
    // A click on the next cell, as a designer paints.
    const TTile* cell = ed.level->tile[static_cast<size_t>(k++ % 100)].get();
    MoveVirtualMouse(cell->dim->x, cell->dim->y);
    InputMouseButton(1, true);
    const auto t0 = std::chrono::steady_clock::now();
    w.mouse.update();
    ed.update();
    ed.draw();
    EndFrame();
    const auto t1 = std::chrono::steady_clock::now();
    InputMouseButton(1, false);
    const double frame = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(frame);
    frames.push_back(frame);
  }
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames.empty() ? 0 : frames[frames.size() / 2] * 1e3;
}

}  // namespace

BENCHMARK(EditorFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);
