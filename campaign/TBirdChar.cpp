#include "campaign/TBirdChar.h"

#include <cmath>

#include "framework/TDeltaTime.h"
#include "platform/Clock.h"
#include "platform/Draw.h"
#include "platform/Random.h"

TBirdChar::TBirdChar() {
  r = g = b = Rand(100, 150);
}

void TBirdChar::draw() {
  if (MilliSecs() < startTime || actFrame < 0 || actFrame >= frameCount() || !ad->img[actFrame]) return;
  SetColor(r, g, b);
  SetRotation(0);
  SetScale(scale, std::fabs(scale));
  SetAlpha(0.9f);
  SetBlend(Blend::ALPHA);
  DrawImage(*ad->img[actFrame], x, y);
  SetScale(1, 1);
  SetColor(255, 255, 255);
}

void TBirdChar::update() {
  if (MilliSecs() < startTime) return;
  updateAnim();
  scale = side * baseScale;
  x += side * speed * frameFactor;
  if (x < LEFT_WRAP)
    x = RIGHT_WRAP;
  else if (x > RIGHT_WRAP)
    x = LEFT_WRAP;
}
