// One whole profile-manager frame (update, draw, present) at 1024 by 768 on SDL's
// dummy video driver with its list full (eleven rows shown), the pointer over a row:
// the panel, the title, the buttons and every name with its outline.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/BenchWorld.h"
#include "campaign/TProfileManager.h"
#include "framework/FrameEnd.h"
#include "framework/TDeltaTime.h"
#include "platform/Display.h"
#include "platform/Input.h"

namespace {

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void ProfileManagerFrame(benchmark::State& state) {
  BenchWorld::get();
  if (!deltaTime) deltaTime = TDeltaTime::Create(60);
  TProfileManager screen;
  screen.setup();
  for (int i = 0; i < 12; ++i) {
    auto p = std::make_shared<TProfile>();
    p->name = "Player" + std::to_string(i + 1);
    screen.profiles.push_back(p);
  }
  screen.profile = screen.profiles[0];
  screen.prepare();
  screen.alpha = 1;
  InputMouseMove(500, 191 + 32 * 3 + 10);
  std::vector<double> frames;
  for (auto _ : state) {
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

BENCHMARK(ProfileManagerFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
