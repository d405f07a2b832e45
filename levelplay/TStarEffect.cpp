/*
 * Takes a star through three phases, advanced inside draw() once its start time has passed: it
 * grows at its start point, flies a curve and shrinks at the end point. The progress p runs from 0
 * to 1 in each of the first two and, left at 1 by the flight, back to 0 in the last. The level
 * gets the star count as the last phase begins.
 */
#include "levelplay/TStarEffect.h"

#include <algorithm>
#include <cmath>

#include "framework/TDeltaTime.h"
#include "levelplay/TMainGame.h"
#include "platform/Clock.h"
#include "platform/Draw.h"

ImagePtr TStarEffect::image;

namespace {
constexpr double DEG = 3.14159265358979323846 / 180.0;
float SinD(double degrees) { return static_cast<float>(std::sin(degrees * DEG)); }

void GiveStars(int count) {
  // The count is assigned, not added, so the last effect to deliver decides the total.
  if (mainGame && mainGame->level) mainGame->level->stars = count;
}
}  // namespace

void TStarEffect::_spinAt(float px, float py) {
  const float k = SinD(90.0 * p);
  a = k;
  rot = 360 * k;
  s = k;
  x = px;
  y = py;
}

void TStarEffect::update_begin() {
  p = std::min(1.0f, p + 0.01f * frameFactor);
  _spinAt(x1, y1);
  if (p >= 1) {
    state = 1;
    p = 0;
  }
}

void TStarEffect::update_wait() {
  p = std::min(1.0f, p + 0.01f * frameFactor);
  a = 1;
  // 630 degrees is one and three quarter turns: the scale swings between 0.7 and 1.3 and lands on
  // 0.7.
  s = 0.3f * SinD(630.0 * p) + 1;
  const float t = SinD(90.0 * p);
  // A quadratic curve with control point (mx, my): t = 0 gives x1, t = 1 gives x2.
  x = x1 + 2 * t * (mx - x1) + t * t * (x1 + x2 - 2 * mx);
  y = y1 + 2 * t * (my - y1) + t * t * (y1 + y2 - 2 * my);
  if (p >= 1) state = 2;
}

void TStarEffect::update_end() {
  p = std::max(0.0f, p - 0.025f * frameFactor);
  _spinAt(x2, y2);
  if (p <= 0) destroy();
}

void TStarEffect::update() {
  switch (state) {
    case 0: update_begin(); break;
    case 1: update_wait(); break;
    default:
      if (adding != 0) {
        GiveStars(adding);
        adding = 0;
      }
      update_end();
      break;
  }
}

void TStarEffect::draw() {
  if (gone || MilliSecs() < startTime) return;
  update();
  if (gone || !image) return;
  SetColor(255, 255, 255);
  SetBlend(Blend::ALPHA);
  SetRotation(rot);
  SetScale(s, s);
  SetAlpha(a);
  DrawImage(*image, x, y);
  SetRotation(0);
  SetScale(1, 1);
  SetAlpha(1);
}

void TStarEffect::destroy() {
  if (adding != 0) GiveStars(adding);
  gone = true;
}

void TStarEffect::FinishAll() {
  if (!mainGame) return;
  for (const StarEffectPtr& e : mainGame->starEffectsList)
    if (e->adding != 0) GiveStars(e->adding);
}

StarEffectPtr CreateStarEffect(float x, float y, int delay, int adding) {
  auto e = std::make_shared<TStarEffect>();
  e->x = e->x1 = x;
  e->y = e->y1 = y;
  e->x2 = 700;
  e->y2 = 30;
  e->mx = e->my = 0;
  e->adding = adding;
  e->startTime = MilliSecs() + delay;
  if (mainGame) mainGame->starEffectsList.push_back(e);
  return e;
}
