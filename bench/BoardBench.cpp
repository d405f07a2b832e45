// One board update frame on a full board during a cascade.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <sstream>

#include "bench/BenchWorld.h"
#include "platform/Random.h"

namespace {
// The lower half of the board matched at once: every chip above falls, the creators
// refill all ten columns, and the dealt chips land into further lines.
void StartCascade(BenchWorld& w) {
  std::vector<ChipPtr> chips;
  for (int r = BenchWorld::ROWS / 2; r < BenchWorld::ROWS; ++r)
    for (int c = 0; c < BenchWorld::COLS; ++c)
      if (TTile* t = w.level().getTile(r, c); t && t->chip) chips.push_back(t->chip);
  w.board().matchTilesList(chips);
}

// Only the frames of a cascade are timed (manual time), so restarting one between
// iterations costs nothing. The board keeps what the last cascade left, as in play.
// A fired power-up prints a line to standard output; it goes to a string here so the
// terminal's cost stays out of the figure and the report stays readable.
void BoardFrameCascade(benchmark::State& state) {
  BenchWorld& w = BenchWorld::get();
  RandomReset();
  w.load(BenchWorld::playedBoard(7), "SWAP");
  StartCascade(w);
  std::ostringstream printed;
  std::streambuf* terminal = std::cout.rdbuf(printed.rdbuf());
  std::vector<double> frames;
  int64_t cascades = 1;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    w.frame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    frames.push_back(seconds);
    if (w.quiet()) {
      StartCascade(w);
      ++cascades;
      printed.str("");
    }
  }
  std::cout.rdbuf(terminal);
  std::sort(frames.begin(), frames.end());
  auto at = [&](double q) { return frames.empty() ? 0 : frames[static_cast<size_t>(q * static_cast<double>(frames.size() - 1))] * 1e6; };
  state.counters["median_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["worst_us"] = at(1.0);
  state.counters["frames_per_cascade"] = static_cast<double>(state.iterations()) / static_cast<double>(cascades);
}
}  // namespace

BENCHMARK(BoardFrameCascade)->UseManualTime()->Unit(benchmark::kMicrosecond);
