#pragma once
// A caption that glides in from a side of the screen, drifts slowly, then flies out:
// the match-type and level captions at the start of a level and after a type change.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/TDim.h"
#include "levelplay/EffectList.h"
#include "platform/Font.h"

class TFlyingNapis : public TListedEffect {
 public:
  std::string txt;
  float x = 0, y = 0;
  float dx = 0, sx = 0;
  float per = 0;
  float moveSide = 1;
  TRGB rgb;
  std::string state;
  FontPtr myFont;
  int64_t startTime = 0;

  virtual void _update_begin();
  virtual void _update_slow();
  virtual void _update_fly_out();
  virtual void update();
  virtual void destroy();
  virtual void draw();

  static FontPtr fonts[2];  // 0: size 72, 1: size 100
};
using FlyingNapisPtr = std::shared_ptr<TFlyingNapis>;

extern TEffectList<TFlyingNapis> flyingNapisList;

FlyingNapisPtr CreateFlyingNapis(const std::string& txt, int big, float x, float y, float dx, const TRGB& rgb,
                                 int moveSide, int delayMs);
void UpdateFlyingNapisy();
void DrawFlyingNapisy();
void LoadFlyingNapisFonts();
