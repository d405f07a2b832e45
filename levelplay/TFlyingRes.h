#pragma once
// A power-up charge: it flies from a destroyed chip along a curve to its power-up
// socket, trailing light in the chip's colour, and adds one to that slot's charge when
// it arrives. The resource itself is seen only through its trail.
#include <cstdint>
#include <functional>
#include <memory>

#include "board/TChipData.h"
#include "levelplay/EffectList.h"

class TFlyingRes : public TListedEffect {
 public:
  ChipDataPtr cd;
  int n = 0;
  float x = 0, y = 0;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, mx = 0, my = 0;
  float per = 0;
  float lastX = 0, lasty = 0;
  float pSpeed = 0;
  int64_t time = 0;
  int64_t startTime = 0;

  virtual void draw();
  virtual void destroy();
  virtual void generate();
  virtual void update();
};
using FlyingResPtr = std::shared_ptr<TFlyingRes>;

extern TEffectList<TFlyingRes> flyingResList;

// None when slot n is already charged.
FlyingResPtr CreateFlyingRes(int x, int y, const ChipDataPtr& cd, int n, int delayMs);
void UpdateFlyingRes();
void DrawFlyingRes();

// Set by the in-game screen: the size of its power-up socket picture (the target is
// the socket's centre), and its charged flash for a slot that has just filled.
extern int socketWidth, socketHeight;
extern std::function<void(int)> showPowerUp;
