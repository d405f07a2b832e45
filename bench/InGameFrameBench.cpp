// One whole in-game frame (update, draw, present) at 1024 by 768 on SDL's dummy video
// driver at a busy moment: a cross fire in the middle of a full board, with its
// particles and the cascade after it. Everything each timed frame draws is recorded and
// drawn again with no game code, untimed by the game's figure: once by the game's own
// pixel pipeline (the floor, the bare renderer's cost for the same draw list, and the
// ratio beside it), once straight through SDL's software renderer for comparison.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <sstream>
#include <vector>

#include "bench/BenchWorld.h"
#include "bench/InGameScreen.h"
#include "board/TLevel.h"
#include "framework/VirtualScreen.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/DrawRecord.h"

namespace {
constexpr int CROSS_FIRE = 109;   // the widest cross fire of the shipped bonus table
constexpr int BUSY_FRAMES = 45;   // timed frames after each shot
constexpr int ROW = 3, COL = 4;   // where the cross fire sits

// Turns the chip in the middle into the cross fire and fires it. A chip takes on its new
// type only when its cross-fade is over, so the frames until then run untimed.
bool Fire(TMainGame& game) {
  TTile* cell = game.level ? game.level->getTile(ROW, COL) : nullptr;
  ChipDataPtr type = game.m3Game->getBonusChipData(CROSS_FIRE);
  if (!cell || !cell->chip || !type || game.state != "NORMAL") return false;
  game.m3Game->createBonusOnChip(cell->chip, type, false);
  for (int k = 0; k < 240 && cell->chip && cell->chip->cd != type; ++k) InGameLoopPass(game);
  if (!cell->chip || cell->chip->cd != type || game.state != "NORMAL") return false;
  cell->chip->POWERUP();
  return true;
}

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}

// Processor time of the whole process, every thread, user and system.
double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The window at the benchmark's size, the virtual screen set up for it.
void UseWindow(int width, int height) {
  if (GraphicsWidth() == width && GraphicsHeight() == height) return;
  CloseGraphics();
  if (!OpenGraphics(width, height, false)) return;
  SetVirtualGraphics(1024, 768, 3);
}

void InGameFrame(benchmark::State& state) {
  TMainGame& game = BenchInGameScreen();
  UseWindow(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::vector<double> frames, floors, sdl, cpus;
  StartBenchLevel(game);
  int sinceShot = BUSY_FRAMES;
  int draws = 0;
  // A fired power-up prints a line; it goes to a string, as in the board benchmark.
  std::ostringstream printed;
  std::streambuf* terminal = std::cout.rdbuf(printed.rdbuf());
  for (auto _ : state) {
    if (sinceShot >= BUSY_FRAMES) {
      if (!Fire(game)) {
        StartBenchLevel(game);
        if (!Fire(game)) {
          std::cout.rdbuf(terminal);
          state.SkipWithError("no cross fire could be fired");
          return;
        }
      }
      sinceShot = 0;
      printed.str("");
    }
    ++sinceShot;
    DrawRecord::Start();
    const double cpu0 = ProcessCpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    InGameLoopPass(game);
    const auto t1 = std::chrono::steady_clock::now();
    cpus.push_back(ProcessCpuSeconds() - cpu0);
    DrawRecord::Stop();
    DrawRecord::Replay();
    const auto t2 = std::chrono::steady_clock::now();
    DrawRecord::ReplayThroughSdl();
    const auto t3 = std::chrono::steady_clock::now();
    // SDL's copies of the pictures have pushed ours out of the caches; in play, a frame
    // follows a frame drawn by the game's own pipeline, so draw the list once more.
    DrawRecord::Replay();
    draws = std::max(draws, DrawRecord::Count());
    DrawRecord::Clear();
    const double frame = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(frame);
    frames.push_back(frame);
    floors.push_back(std::chrono::duration<double>(t2 - t1).count());
    sdl.push_back(std::chrono::duration<double>(t3 - t2).count());
  }
  std::cout.rdbuf(terminal);
  // The benchmarks after this one measure their screens at the game's own size.
  UseWindow(1024, 768);
  double sumFrames = 0, sumFloors = 0;
  for (double f : frames) sumFrames += f;
  for (double f : floors) sumFloors += f;
  state.counters["median_ms"] = Percentile(frames, 0.5) * 1e3;
  state.counters["cpu_median_ms"] = Percentile(cpus, 0.5) * 1e3;
  state.counters["floor_median_ms"] = Percentile(floors, 0.5) * 1e3;
  state.counters["ratio"] = sumFloors > 0 ? sumFrames / sumFloors : 0;
  state.counters["sdl_median_ms"] = Percentile(sdl, 0.5) * 1e3;
  state.counters["draws"] = draws;
}
}  // namespace

BENCHMARK(InGameFrame)
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BUSY_FRAMES * 8);
