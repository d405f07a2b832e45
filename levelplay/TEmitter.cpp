/*
 * Runs a chain of flying spark sources that destroy chips one after another. Each TBonusEmitter
 * flies to its tile, throwing sparks at intervals, and its destroy removes the chip there and
 * launches the next emitter from the same spot. The emitters of a chain share one nextTiles list,
 * so a chip taken off it by one is gone for those that follow. An empty list ends the chain.
 */
#include "levelplay/TEmitter.h"

#include "board/BoardSound.h"
#include "board/TTile.h"
#include "framework/TDeltaTime.h"
#include "levelplay/EffectMath.h"
#include "levelplay/EffectSparks.h"
#include "platform/Clock.h"
#include "platform/Random.h"

TEffectList<TEmitter> emitterList;

std::shared_ptr<TBonusEmitter> ChainBonusEmitter(TTile& tile, float x, float y, int delayMs, int lifeMs,
                                                 const std::shared_ptr<std::vector<ChipPtr>>& nextTiles,
                                                 int intervalMs) {
  auto e = std::make_shared<TBonusEmitter>();
  e->x = e->x1 = x;
  e->y = e->y1 = y;
  e->x2 = tile.dim ? tile.dim->x : x;
  e->y2 = tile.dim ? tile.dim->y : y;
  // The middle point takes its x from the start and its y from the target, which bends the path.
  e->mx = e->x1;
  e->my = e->y2;
  e->partInterwal = intervalMs;
  // Kept as a plain pointer, so the tile must outlive the emitter.
  e->tile = &tile;
  e->nextTiles = nextTiles ? nextTiles : std::make_shared<std::vector<ChipPtr>>();
  e->startTime = MilliSecs() + delayMs;
  e->lifeTime = lifeMs;
  e->endTime = e->startTime + lifeMs;
  BoardSound::playMySound("szu");
  emitterList.add(e);
  return e;
}

void TBonusEmitter::update() {
  const float old = per;
  per = Effects::Advance(per, perSpeed * frameFactor);
  const float e = Effects::SinD(90.0 * per);
  x = Effects::Curve(x1, mx, x2, e);
  y = Effects::Curve(y1, my, y2, e);
  // Both the old and the new progress must be at the end, so the emitter spends one update on the
  // target before it goes. The lines below still use members after destroy, so the object has to
  // stay owned while update runs.
  if (per >= 1 && old >= 1) destroy();
  const int64_t now = MilliSecs();
  // partTime starts at 0, so the first update throws sparks at once.
  if (now > partTime) {
    generate();
    partTime = now + partInterwal;
  }
}

void TBonusEmitter::generate() {
  if (generateType == 1)
    generate1();
  else if (generateType == 2)
    generate2();
  else
    generate0();
}

void TBonusEmitter::generate0() {
  for (int i = 0; i < 36; ++i) {
    const int a = Rand(-10, 10), b = Rand(-10, 10), c = Rand(-10, 10), e = Rand(-20, 20);
    EffectSparks::LineSparks(static_cast<int>(x + a), static_cast<int>(y + b), static_cast<int>(x + c),
                             static_cast<int>(y + e), 0);
  }
}

// Bursts for kinds no creator sets: a few sparks around the point in two colours.
static void colouredBurst(float x, float y, int count, const TRGB& even, const TRGB& odd) {
  // Even and odd sparks alternate in colour: a count of 5 gives three of the even colour and two
  // of the odd.
  for (int i = 0; i < count; ++i) {
    const float sx = x + Rand(-10, 10), sy = y + Rand(-10, 10);
    EffectSparks::Particle(2, sx, sy, sx + Rand(-20, 20), sy + Rand(-20, 20), sx, sy, i % 2 ? odd : even, 1, 0, 0.5f,
                           1, 0, 0, 4, 0, 500);
  }
}

void TBonusEmitter::generate1() { colouredBurst(x, y, 8, TRGB(0, 255, 0), TRGB(255, 255, 0)); }
void TBonusEmitter::generate2() { colouredBurst(x, y, 5, TRGB(255, 0, 255), TRGB(0, 255, 255)); }

void TBonusEmitter::destroy() {
  const EmitterPtr keep = emitterList.remove(this);
  // Nothing comes back when the emitter has already left the list, so a second call neither hits
  // the tile again nor starts another branch of the chain.
  if (!keep) return;
  if (tile && tile->chip) tile->chip->destroy(0);
  // Takes chips off the front until one still sits in its cell, starts one emitter for it and
  // stops; the rest wait for that emitter's arrival.
  while (nextTiles && !nextTiles->empty()) {
    ChipPtr next = nextTiles->front();
    nextTiles->erase(nextTiles->begin());
    // A chip that has left the board meanwhile is passed over.
    if (next && next->tile && next->tile->chip == next) {
      ChainBonusEmitter(*next->tile, x, y, 0, 300, nextTiles, 15);
      break;
    }
  }
}

void UpdateEmitters(TEffectList<TEmitter>* list) {
  (list ? *list : emitterList).forEach([](TEmitter& e) { e.update(); });
}
