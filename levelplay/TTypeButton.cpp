/*
 * Moves, scales and draws one match type button. update() derives power from the countdown and s
 * from the distance to the middle place, advances a flight begun by FlyTo(), then reports whether
 * the pointer is on a button that may be chosen. draw() only reads these results.
 */
#include "levelplay/TTypeButton.h"

#include <algorithm>
#include <cmath>

#include "framework/TDeltaTime.h"
#include "framework/TEkran.h"
#include "framework/TMouse.h"
#include "platform/Draw.h"

extern float matchTypeChangeDelay;

namespace {
float SinDeg(float d) { return static_cast<float>(std::sin(d * M_PI / 180.0)); }
}  // namespace

float TTypeButton::CountPower(int nextChangeTime, int msToTick) {
  if (matchTypeChangeDelay <= 0) return 1;
  // With a delay of 10, 3 seconds and 500 ms mean 2.5 seconds left and give 0.75; the result is
  // not clamped and can pass 1.
  return 1 - (static_cast<float>(nextChangeTime) - 1 + msToTick / 1000.0f) / matchTypeChangeDelay;
}

int TTypeButton::update(int nextChangeTime, int msToTick) {
  const float dx = static_cast<float>(x - TYPE_BUTTON_PLACE[1].x);
  const float dy = static_cast<float>(y - TYPE_BUTTON_PLACE[1].y);
  const float dist = std::sqrt(dx * dx + dy * dy);
  power = CountPower(nextChangeTime, msToTick);
  // Full size only exactly on the middle place; 20 pixels away gives 0.85, 40 or more 0.7.
  s = 1 - 0.3f * std::min(dist, 40.0f) / 40.0f;
  if (s == 1 || iAmFlyingToRightSpot()) power = 1;
  if (state == 1) _updateFly();
  return _updateOver();
}

int TTypeButton::_updateOver() const {
  TMouse* m = GetMouse();
  if (!m || power < 1 || s == 1 || state != 0) return 0;
  const int w = static_cast<int>(93 * s), h = static_cast<int>(94 * s);
  return m->inRect(x - w / 2, y - h / 2, w, h);
}

void TTypeButton::FlyTo(int tx, int ty) {
  state = 1;
  p = 0;
  x1 = static_cast<float>(x);
  y1 = static_cast<float>(y);
  x2 = static_cast<float>(tx);
  y2 = static_cast<float>(ty);
  mx = 150;
  my = 600;
}

bool TTypeButton::iAmFlyingToRightSpot() const {
  // x2 and y2 keep the old target after landing, so state must be checked too.
  return state == 1 && x2 == TYPE_BUTTON_PLACE[1].x && y2 == TYPE_BUTTON_PLACE[1].y;
}

void TTypeButton::_updateFly() {
  p = MoveToward(p, 1, 0.01f * frameFactor);
  const float t = SinDeg(90 * p);
  // A quadratic curve pulled towards (mx, my); at t 1 it reduces to x2, so the flight ends exactly
  // on its target.
  x = static_cast<int>(x1 + 2 * t * (mx - x1) + t * t * (x1 + x2 - 2 * mx));
  y = static_cast<int>(y1 + 2 * t * (my - y1) + t * t * (y1 + y2 - 2 * my));
  if (p == 1) state = 0;
}

void TTypeButton::draw() const {
  if (!img) return;
  SetAlpha(1);
  SetRotation(0);
  SetScale(s, s);
  SetColor(255, 255, 255);
  SetBlend(Blend::ALPHA);
  if (power >= 1) {
    DrawImage(*img, static_cast<float>(x), static_cast<float>(y));
  } else {
    SetAlpha(0.3f);
    DrawImage(*img, static_cast<float>(x), static_cast<float>(y));
    SetAlpha(1);
    const int L = std::clamp(static_cast<int>(power * 94), 0, 94);
    // The filled bottom part, drawn about the button's own handle.
    const float w = 93 * s, h = L * s;
    // Source and target both skip the top 94 - L rows, so the strip covers the faint picture
    // exactly; power 0.5 fills the lower 47.
    DrawSubImageRect(*img, x - 46 * s, y - 47 * s + (94 - L) * s, w, h, 0, static_cast<float>(94 - L), 93,
                     static_cast<float>(L));
  }
  SetScale(1, 1);
}

TTypeButton CreateTypeButton(int mt, int x, int y, const ImagePtr& img) {
  TTypeButton b;
  b.mt = mt;
  b.x = x;
  b.y = y;
  b.img = img;
  return b;
}
