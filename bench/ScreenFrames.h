#pragma once
// Times a screen's loop pass (clear, update, draw, frame end), one per iteration; the
// median of the passes goes to the counters. `before` runs untimed ahead of each pass.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "framework/FrameEnd.h"
#include "platform/Display.h"
#include "platform/DrawRecord.h"

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <class Screen>
void TimeScreenFrames(benchmark::State& state, Screen& screen, const std::function<void()>& before) {
  std::vector<double> frames;
  int draws = 0;
  for (auto _ : state) {
    before();
    DrawRecord::Start();
    const auto t0 = std::chrono::steady_clock::now();
    Cls();
    screen.update();
    screen.draw();
    EndFrame(false, true);
    const double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    DrawRecord::Stop();
    draws = std::max(draws, DrawRecord::Count());
    DrawRecord::Clear();
    state.SetIterationTime(frame);
    frames.push_back(frame);
  }
  state.counters["median_ms"] = Median(frames) * 1e3;
  // The most things one frame drew: a screen that draws more than it shows stands out.
  state.counters["draws"] = draws;
}
