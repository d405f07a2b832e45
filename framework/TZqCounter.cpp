/*
 * Steps a value toward its target and derives a sine and a cosine from it; the setters only store
 * numbers, so perSin and perCos change at the next update.
 */
#include "framework/TZqCounter.h"

#include <algorithm>
#include <cmath>

#include "framework/TDeltaTime.h"

namespace {
constexpr float DEG_TO_RAD = 3.14159265358979f / 180.0f;
}

void TZqCounter::update() {
  // Clamping makes v land exactly on dv, which the equality test below relies on: 0.98 plus 0.05
  // with target 1 gives 1, not 1.03.
  if (v < dv) v = std::min(v + vSpeed * frameFactor, dv);
  if (v > dv) v = std::max(v - vSpeed * frameFactor, dv);
  if (switchFlag && v == dv) dv = dv == 0 ? 1.0f : 0.0f;
  perSin = std::sin(sinValue * v * DEG_TO_RAD);
  perCos = std::cos(cosValue * v * DEG_TO_RAD);
}

void TZqCounter::setValue(float f) { dv = f; }
void TZqCounter::setStartValue(float f) { v = f; }
// The direction comes from comparing v with dv, so a negative speed would drive v away from its
// target.
void TZqCounter::setSpeed(float f) { vSpeed = std::fabs(f); }

std::shared_ptr<TZqCounter> CreateCounter(float start, float target, int switchFlag) {
  auto counter = std::make_shared<TZqCounter>();
  counter->v = start;
  counter->dv = target;
  counter->switchFlag = switchFlag;
  return counter;
}
