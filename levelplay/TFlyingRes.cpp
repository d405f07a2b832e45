/*
 * Moves power-up charges along three-point curves to their sockets and credits the level when they
 * land. CreateFlyingRes fixes the route and lists the charge; UpdateFlyingRes then moves it, lays
 * its trail and, once per reaches 1, ends it through destroy. The slot's count rises only there,
 * so charges still in the air are not counted.
 */
#include "levelplay/TFlyingRes.h"

#include "board/TLevel.h"
#include "framework/TDeltaTime.h"
#include "levelplay/EffectMath.h"
#include "levelplay/EffectSparks.h"
#include "levelplay/TMainGame.h"
#include "platform/Clock.h"
#include "platform/Draw.h"
#include "platform/Random.h"

TEffectList<TFlyingRes> flyingResList;
int socketWidth = 0, socketHeight = 0;
std::function<void(int)> showPowerUp;

namespace {
TLevel* levelNow() { return mainGame ? mainGame->level.get() : nullptr; }
bool validSlot(int n) { return n >= 0 && n < 6; }
}  // namespace

FlyingResPtr CreateFlyingRes(int x, int y, const ChipDataPtr& cd, int n, int delayMs) {
  TLevel* level = levelNow();
  // With 9 of 10 stored, two charges can both pass this test while in the air, which is why
  // destroy caps the count again.
  if (!validSlot(n) || (level && level->powerUp[n] == powerUpThresholds[n])) return nullptr;
  auto r = std::make_shared<TFlyingRes>();
  r->x1 = r->x = static_cast<float>(x);
  r->y1 = r->y = static_cast<float>(y);
  if (Rand(0, 1) == 0) {
    r->mx = static_cast<float>(1024 - Rand(1, 100));
    r->my = static_cast<float>(Rand(1, 100));
  } else {
    r->mx = static_cast<float>(Rand(1, 100));
    r->my = static_cast<float>(768 - Rand(1, 100));
  }
  r->x2 = static_cast<float>(240 + 118 * n + socketWidth / 2);
  r->y2 = static_cast<float>(720 + socketHeight / 2);
  r->pSpeed = static_cast<float>(Rnd(0.04, 0.05));
  r->n = n;
  r->cd = cd;
  r->startTime = MilliSecs() + delayMs;
  flyingResList.add(r);
  return r;
}

void TFlyingRes::update() {
  const int64_t now = MilliSecs();
  if (now < startTime) return;
  per = Effects::Advance(per, pSpeed * frameFactor);
  x = Effects::Curve(x1, mx, x2, per);
  y = Effects::Curve(y1, my, y2, per);
  // Zero stands for no earlier position; otherwise the first trail would stretch in from the
  // screen's corner.
  if (lastX == 0) lastX = x;
  if (lasty == 0) lasty = y;
  if (now > time) {
    time = now + 10;
    generate();
  }
  if (per >= 1) destroy();
  lastX = x;
  lasty = y;
}

void TFlyingRes::generate() {
  const TRGB rgb = cd ? cd->rgb : TRGB();
  // Cuts the stretch since the last update into 25 pieces: from x 100 back to lastX 150 each is 2
  // long, the first running 100 to 102.
  for (int i = 1; i <= 25; ++i) {
    const float sx = x + (lastX - x) * (i - 1) / 25, sy = y + (lasty - y) * (i - 1) / 25;
    const float ex = x + (lastX - x) * i / 25, ey = y + (lasty - y) * i / 25;
    EffectSparks::Particle(Rand(0, 3), sx, sy, ex, ey, ex, sy, rgb, 1, 0, 0.25f, 0.25f, 0, 360, 4, 0, 100);
  }
}

void TFlyingRes::destroy() {
  // Holding the pointer keeps this object alive after the list drops it, since the lines below
  // still use its fields.
  const FlyingResPtr keep = flyingResList.remove(this);
  if (!keep) return;  // a resource counts once, however often it is told it arrived
  if (TLevel* level = levelNow(); level && validSlot(n)) {
    if (level->powerUp[n] + 1 == powerUpThresholds[n] && showPowerUp) showPowerUp(n);
    level->powerUp[n] += 1;
    if (level->powerUp[n] > powerUpThresholds[n]) level->powerUp[n] = powerUpThresholds[n];
  }
  generate();
}

void TFlyingRes::draw() {
  SetColor(255, 255, 255);
  SetAlpha(1);
  SetBlend(Blend::ALPHA);
  SetScale(1, 1);
  SetRotation(0);
}

void UpdateFlyingRes() {
  flyingResList.forEach([](TFlyingRes& r) { r.update(); });
}

void DrawFlyingRes() {
  flyingResList.forEach([](TFlyingRes& r) { r.draw(); });
}
