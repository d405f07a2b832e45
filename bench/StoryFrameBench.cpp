// The campaign's story screens at their busiest: a cut-scene frame (the full-screen
// picture zooming, a figure sliding over it, a caption) and a comic dialog frame (two
// lines crossing over the host screen), each a whole frame: update, draw, present.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/BenchWorld.h"
#include "campaign/ActiveProfile.h"
#include "campaign/TMiniStory.h"
#include "campaign/TStory.h"
#include "framework/FrameEnd.h"
#include "framework/TDeltaTime.h"
#include "framework/TMouse.h"
#include "framework/UpdateCommon.h"
#include "platform/Display.h"
#include "platform/Draw.h"

namespace {

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void EnsureProfile() {
  BenchWorld::get();
  if (!deltaTime) deltaTime = TDeltaTime::Create(60);
  if (!profileManager) profileManager = std::make_unique<TProfileManager>();
  if (!profileManager->profile) profileManager->profile = std::make_shared<TProfile>();
  profileManager->profile->hero = 0;
}

// Cut-scene 1 from its start; every frame is timed, and every 90 frames the player
// clicks on to the next picture, so the zooms, slides and drops all come by.
void StoryFrame(benchmark::State& state) {
  EnsureProfile();
  story = std::make_unique<TStory>();
  std::vector<double> frames;
  long n = 0;
  story->loadStory(1);
  story->prepare();
  for (auto _ : state) {
    if (story->over()) {
      story->loadStory(1);
      story->prepare();
    }
    const auto t0 = std::chrono::steady_clock::now();
    Cls();
    story->update();
    story->draw();
    EndFrame(false, true);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(s);
    frames.push_back(s);
    if (++n % 90 == 0) {
      GetMouse()->leftPressed = 1;
      story->_updateClick();
    }
  }
  state.counters["median_ms"] = Median(frames) * 1e3;
  story.reset();
}
BENCHMARK(StoryFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1200);

// A dialog's lines coming and going over a full-screen host picture, a click every 25
// frames so that a line is always rising while the one before it goes.
void DialogFrame(benchmark::State& state) {
  EnsureProfile();
  miniStory = std::make_unique<TMiniStory>();
  miniStory->setup();
  const ImagePtr back = LoadImage("gfx/story/park-clean.jpg");
  TEkran host;
  host.id = "PARK";
  std::vector<double> frames;
  long n = 0;
  auto restart = [&] {
    profileManager->profile->miniStorys = {miniStory->getDialogByID(1)};
    miniStory->StartDialog(miniStory->getDialogByID(1));
  };
  restart();
  for (auto _ : state) {
    if (!miniStory->isActive()) restart();
    const auto t0 = std::chrono::steady_clock::now();
    Cls();
    UpdateCommon(0);
    if (++n % 25 == 0) GetMouse()->leftPressed = 1;
    miniStory->update(&host);
    SetBlend(Blend::ALPHA);
    SetAlpha(1);
    SetColor(255, 255, 255);
    if (back) DrawImage(*back, 0, 0);
    miniStory->draw(&host);
    EndFrame(false, true);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(s);
    frames.push_back(s);
  }
  state.counters["median_ms"] = Median(frames) * 1e3;
  miniStory.reset();
}
BENCHMARK(DialogFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
