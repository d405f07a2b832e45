// One whole editor frame (update, draw, present) at 1024 by 768 on SDL's dummy video
// driver at its busiest: a full 10 by 10 board of chips with creators, chains and
// chests, every palette shown, and a click on the board in every frame, so each frame
// puts a chip, rebuilds the border frames and looks for ready lines on the whole board.
#include <benchmark/benchmark.h>

#include "bench/BenchWorld.h"
#include "bench/ScreenFrames.h"
#include "editor/TEditor.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "tests/support/InGameWorld.h"

namespace {

TEditor& Editor() {
  static TEditor& ed = []() -> TEditor& {
    BenchWorld::withGameResources();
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
  size_t k = 0;
  // A click on the next cell before each pass, as a designer paints.
  TimeScreenFrames(state, ed, [&] {
    const TTile* cell = ed.level->tile[k++ % ed.level->tile.size()].get();
    MoveVirtualMouse(cell->dim->x, cell->dim->y);
    InputMouseButton(1, true);
    InputMouseButton(1, false);
    w.mouse.update();
  });
}

}  // namespace

BENCHMARK(EditorFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);
