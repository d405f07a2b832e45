/*
 * Moves a hint's fade towards its target in steps scaled by frameFactor, clamped at the target.
 */
#include "board/TMatchInfo.h"

#include <algorithm>

#include "framework/TDeltaTime.h"
#include "platform/Clock.h"

void TMatchInfo::update(int64_t endTime) {
  if (MilliSecs() > endTime - 500) da = 0;
  const float step = 0.05f * frameFactor;
  a = a < da ? std::min(da, a + step) : std::max(da, a - step);
}
