/*
 * Flies a bird across the sky once its start time has come.
 */
#include "campaign/TBirdChar.h"

#include "framework/TDeltaTime.h"
#include "platform/Clock.h"
#include "platform/Draw.h"
#include "platform/Random.h"

TBirdChar::TBirdChar() {
  // One random value for all three channels gives a shade of grey.
  r = g = b = Rand(100, 150);
}

void TBirdChar::draw() {
  if (MilliSecs() < startTime) return;
  SetColor(r, g, b);
  _drawFrame(0.9f);
}

void TBirdChar::update() {
  if (MilliSecs() < startTime) return;
  updateAnim();
  scale = side * baseScale;
  x += side * speed * frameFactor;
  // Flying left from -199 by 2 gives -201, so x becomes 1200.
  if (x < LEFT_WRAP)
    x = RIGHT_WRAP;
  else if (x > RIGHT_WRAP)
    x = LEFT_WRAP;
}
