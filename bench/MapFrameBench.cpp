// One whole campaign-map frame (update, draw, present) at 1024 by 768 on SDL's dummy
// video driver at its busiest: every stage reached with its stars and counter, one of
// them playing its unlock with its sparkles, the fire sparks rising from all ten fire
// points, the cars, the four birds, the clouds and the rainbow, the pointer over a stage.
#include <benchmark/benchmark.h>

#include "bench/BenchWorld.h"
#include "bench/ScreenFrames.h"
#include "campaign/TLevelManager.h"
#include "campaign/TMapa.h"
#include "campaign/TPark.h"
#include "campaign/TProfileManager.h"
#include "campaign/TStageView.h"
#include "platform/Input.h"

namespace {

void MapFrame(benchmark::State& state) {
  BenchWorld& w = BenchWorld::withGameResources();
  levelManager = std::make_unique<TLevelManager>();
  levelManager->setup();
  // The park's set-up loads the birds' animation.
  park = std::make_unique<TPark>();
  park->setup();
  stageView = std::make_unique<TStageView>();
  stageView->setup();
  mapa = std::make_unique<TMapa>();
  mapa->setup();
  profileManager = std::make_unique<TProfileManager>();
  auto p = std::make_shared<TProfile>();
  profileManager->profile = p;
  for (const StageDataPtr& s : levelManager->stages) {
    const ProfileStagePtr r = p->getProfileStageData_WithCreation(s->id);
    for (int id = 1; id <= s->ile; ++id) r->levels.push_back(TProfileLevel{id, 100, 100, id % 4});
  }
  p->nrStageu = 1;
  p->nrLevelu = 1;
  // A click left pending by an earlier benchmark would pick a stage and open its view.
  FlushMouse();
  FlushKeys();
  w.mouse.update();
  mapa->prepare();
  mapa->fade = mapa->dFade = 0;
  mapa->showFire = 1;
  InputMouseMove(860, 260);
  // Enough frames for the fire's sparks to reach their full number.
  for (int i = 0; i < 120; ++i) {
    Cls();
    mapa->update();
    mapa->draw();
    EndFrame(false, true);
  }
  const ProfileStagePtr unlocking = p->stagesData.back();
  TimeScreenFrames(state, *mapa, [&unlocking] {
    if (unlocking->showPer >= 1) unlocking->showPer = 0;
  });
  state.counters["cars"] = static_cast<double>(mapa->carsList.size());
  mapa.reset();
  stageView.reset();
  park.reset();
  profileManager.reset();
  levelManager.reset();
}

}  // namespace

BENCHMARK(MapFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
