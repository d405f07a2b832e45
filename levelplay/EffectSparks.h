#pragma once
// The particles the effects leave behind them (trails, sparks of a collected puzzle
// chip, emitter bursts), in one place so the effects do not depend on how the
// particle system spells its constructor.
#include "framework/TDim.h"

namespace EffectSparks {
// One particle of image n from (x1, y1) to (x2, y2) over the control point (mx, my),
// into the default particle list.
void Particle(int n, float x1, float y1, float x2, float y2, float mx, float my, const TRGB& rgb,
              float startA, float endA, float startS, float endS, float startR, float endR, int blend,
              int delayMs, int lifeMs);
void LineSparks(int x1, int y1, int x2, int y2, int delayMs);
void ChipRemoveSpark(int x, int y, const TRGB& rgb, int delayMs);
void ChipRemoveSpark2(int x, int y, const TRGB& rgb, int delayMs);
}  // namespace EffectSparks
