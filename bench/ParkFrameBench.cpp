// One whole park frame (update, draw, present) at 1024 by 768 on SDL's dummy video
// driver at its busiest: every object of eight rounds standing, everyone walking, the
// birds and clouds, the cabin and shop smoking, the magic objects sparkling, the last
// round's offers up with the buy panel open, and the fountain fading to and fro so its
// dust never stops.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/BenchWorld.h"
#include "bench/ScreenFrames.h"
#include "campaign/TPark.h"
#include "campaign/TProfileManager.h"

namespace {

void ParkFrame(benchmark::State& state) {
  BenchWorld::withGameResources();
  TPark screen;
  screen.setup();
  if (ParkCatalogue().empty()) {
    state.SkipWithError("the park found no objects");
    return;
  }
  profileManager = std::make_unique<TProfileManager>();
  auto p = std::make_shared<TProfile>();
  p->QUEST_startNew();
  profileManager->profile = p;
  for (int round = 0; round < 8; ++round)
    for (int id : TPark::ROUND_OFFERS[round]) {
      const ParkObjPtr o = GetParkObjById(id);
      if (o->toClean)
        std::erase_if(p->parkItems, [id](const ParkObjPtr& i) { return i->id == id; });
      else
        screen.BuyObject(o);
    }
  p->allCash = 1000000;
  screen.prepare();
  screen.FinishBuilding();
  screen.fade = screen.dFade = 0;
  for (int i = 0; i < 130; ++i) screen._frame();
  screen.PickObj(screen.activeButtons.front()->po, screen.activeButtons.front());
  ParkObjPtr fountain;
  for (const ParkObjPtr& o : p->parkItems)
    if (o->id == 19) fountain = o;
  TimeScreenFrames(state, screen, [&fountain] {
    if (fountain && fountain->alpha == fountain->dAlpha) fountain->dAlpha = fountain->dAlpha == 1 ? 0.3f : 1.0f;
  });
  state.counters["figures"] = static_cast<double>(screen.charsList.size());
  profileManager.reset();
}

}  // namespace

BENCHMARK(ParkFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
