#pragma once
// Emitters: invisible points that fly along a curve from cell to cell, throwing
// bursts of sparks; on arrival a bonus emitter destroys the chip it reached and starts
// the next emitter towards the next chip of its list. Power-ups wait while any runs.
#include <cstdint>
#include <memory>
#include <vector>

#include "board/TChip.h"
#include "levelplay/EffectList.h"

class TTile;

class TEmitter : public TListedEffect {
 public:
  float x = 0, y = 0;
  int64_t startTime = 0, endTime = 0;
  int lifeTime = 0;
  virtual void update() {}
};
using EmitterPtr = std::shared_ptr<TEmitter>;

class TBonusEmitter : public TEmitter {
 public:
  TTile* tile = nullptr;
  // Shared along the chain: each arrival takes the next chip off the front.
  std::shared_ptr<std::vector<ChipPtr>> nextTiles;
  int64_t partTime = 0;
  int partInterwal = 0;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, mx = 0, my = 0;
  float per = 0;
  float perSpeed = 0.05f;
  int generateType = 0;

  void update() override;
  virtual void generate0();
  virtual void generate1();
  virtual void generate2();
  virtual void generate();
  virtual void destroy();
};

extern TEffectList<TEmitter> emitterList;

std::shared_ptr<TBonusEmitter> ChainBonusEmitter(TTile& tile, float x, float y, int delayMs, int lifeMs,
                                                 const std::shared_ptr<std::vector<ChipPtr>>& nextTiles,
                                                 int intervalMs);
// Null means emitterList.
void UpdateEmitters(TEffectList<TEmitter>* list = nullptr);
