// One whole profile-manager frame (update, draw, present) at 1024 by 768 on SDL's
// dummy video driver with its list full (eleven rows shown), the pointer over a row:
// the panel, the title, the buttons and every name with its outline.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchWorld.h"
#include "bench/ScreenFrames.h"
#include "campaign/TProfileManager.h"
#include "framework/TDeltaTime.h"
#include "platform/Input.h"

namespace {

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
  TimeScreenFrames(state, screen, [] {});
}

}  // namespace

BENCHMARK(ProfileManagerFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
