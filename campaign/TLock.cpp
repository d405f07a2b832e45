/*
 * Animates one lock picture, with draw both moving and painting it once startTime has come.
 */
#include "campaign/TLock.h"

#include <algorithm>

#include "framework/TDeltaTime.h"
#include "platform/Clock.h"
#include "platform/Draw.h"
#include "platform/Random.h"

TLock::TLock() : ax(static_cast<float>(Rnd(-1.0, 1.0))), sgrot(Rand(0, 1)) {}

void TLock::draw(const TImage& picture) {
  if (sgrot == 0) sgrot = -1;
  SetColor(255, 255, 255);
  SetBlend(Blend::ALPHA);
  SetScale(1, 1);
  if (MilliSecs() < startTime) {
    SetAlpha(1);
    SetRotation(0);
    DrawImage(picture, x, y);
    return;
  }
  const float k = frameFactor;
  x += ax * k;
  y += ay * k;
  rot += static_cast<float>(sgrot) * adRot * k;
  ay += 0.025f * k;
  // The fade takes about 100 units of frameFactor; the lock rises for the first 40, until ay
  // passes 0.
  alpha = std::max(0.0f, alpha - 0.01f * k);
  SetAlpha(alpha);
  SetRotation(rot);
  DrawImage(picture, x, y);
  SetRotation(0);
  SetAlpha(1);
}
