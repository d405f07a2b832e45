#pragma once
// A cash or coin icon that flies from a cell to the cash counter of the heads-up
// display and is counted when it arrives: cash from a broken layer, or a coin cashed
// from the board.
#include <cstdint>
#include <functional>
#include <memory>

#include "levelplay/EffectList.h"
#include "platform/Image.h"

class TFlyingCash : public TListedEffect {
 public:
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, mx = 0, my = 0;
  float x = 0, y = 0;
  float per = 0;
  float alpha = 1;
  int64_t startTime = 0;
  int64_t partTime = 0;
  float lastX = 0, lastY = 0;
  int isCoin = 0;
  int coinFrame = 0;
  int64_t coinTime = 0;

  virtual void update();
  virtual void generate();
  virtual void drawCoin();
  virtual void draw();
  virtual void destroy();

  static ImagePtr cashImage;
};
using FlyingCashPtr = std::shared_ptr<TFlyingCash>;

extern TEffectList<TFlyingCash> flyingCashList;

FlyingCashPtr CreateFlyingCash(int x, int y);
void UpdateFlyingCash();
void DrawFlyingCash();
void LoadCashImage();

// Counts every cash and coin still in flight into the in-game screen's level at once
// and empties the list, so nothing lands in a level it was not earned in.
void CreditFlyingCash();
