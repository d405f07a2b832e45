/*
 * Shows pointer arrows that fade while bobbing along their own axis. update moves the fade a and
 * the pulse p towards their targets, and draw turns both into alpha, scale and an offset from the
 * point basePoint gives. LoadArrowImages has to run first, or draw shows nothing.
 */
#include "levelplay/TArrow.h"

#include <cmath>

#include "board/TChip.h"
#include "board/TTile.h"
#include "framework/TDeltaTime.h"
#include "framework/TEkran.h"
#include "platform/Draw.h"

ImagePtr arrowImages[2];

namespace {
float SinD(float deg) { return static_cast<float>(std::sin(deg * M_PI / 180.0)); }
float CosD(float deg) { return static_cast<float>(std::cos(deg * M_PI / 180.0)); }
}  // namespace

void LoadArrowImages() {
  const char* names[2] = {"gfx/gui/tutorial/arrow.png", "gfx/gui/tutorial/arrow2.png"};
  for (int i = 0; i < 2; ++i) {
    if (arrowImages[i]) continue;
    arrowImages[i] = LoadImage(names[i]);
    if (arrowImages[i]) MidHandleImage(*arrowImages[i]);
  }
}

void TArrow::update() {
  a = MoveToward(a, dA, 0.05f * frameFactor);
  p = MoveToward(p, dP, 0.05f * frameFactor);
  // The turn needs p to land exactly on dP; at a frameFactor of 1 that takes about 20 updates each
  // way.
  if (p == dP) dP = dP == 0 ? 1.0f : 0.0f;
}

void TArrow::basePoint(float& bx, float& by) const {
  bx = x;
  by = y;
  const std::shared_ptr<TChip> chip = myObject.lock();
  if (chip && chip->tile && chip->tile->dim) {
    bx = std::trunc(chip->tile->dim->x + chip->adx);
    by = std::trunc(chip->tile->dim->y + chip->adY - 40);
  }
}

void TArrow::draw() {
  const std::shared_ptr<TChip> chip = myObject.lock();
  // Runs on each draw while the flag is set, so the owner can be told repeatedly. Setting dA only
  // starts the fade-out, which update carries through.
  if (chip && chip->powerUpUsed) {
    if (myTip) myTip->arrowChipUsed();
    dA = 0;
  }
  const int idx = n == 1 ? 1 : 0;
  if (!arrowImages[idx] || a <= 0) return;
  const float s = SinD(90 * p);
  const float t = SinD(90 * a);
  float bx = 0, by = 0;
  basePoint(bx, by);
  SetBlend(Blend::ALPHA);
  SetColor(255, 255, 255);
  SetAlpha(t);
  SetScale(0.9f + 0.1f * s, 0.7f + 0.3f * s);
  SetRotation(rot);
  // At rot 0 the offset points straight down the screen, 25 pixels at the peak of the pulse.
  DrawImage(*arrowImages[idx], bx + s * 25 * CosD(rot + 90), by + s * 25 * SinD(rot + 90));
  SetRotation(0);
  SetScale(1, 1);
}
