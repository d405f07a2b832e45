/*
 * Flies cash and coin icons to a fixed point on the screen and counts them into the level on
 * arrival. CreateFlyingCash sets up the curve and a random start delay, update moves and then
 * fades the icon, and destroy does the counting and plays the sound. Leaving the list and being
 * counted happen together in destroy, so an icon should not be taken off the list in another way.
 * isCoin decides which counter grows.
 */
#include "levelplay/TFlyingCash.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardSound.h"
#include "board/TChip.h"
#include "board/TLevel.h"
#include "framework/Paths.h"
#include "framework/TDeltaTime.h"
#include "levelplay/EffectMath.h"
#include "levelplay/EffectSparks.h"
#include "levelplay/TMainGame.h"
#include "platform/Clock.h"
#include "platform/Draw.h"
#include "platform/Random.h"

TEffectList<TFlyingCash> flyingCashList;
ImagePtr TFlyingCash::cashImage;

FlyingCashPtr CreateFlyingCash(int x, int y) {
  auto c = std::make_shared<TFlyingCash>();
  c->x1 = c->x = c->lastX = static_cast<float>(x);
  c->y1 = c->y = c->lastY = static_cast<float>(y);
  c->x2 = 337;
  c->y2 = 22;
  // The random delay spreads out icons created in the same moment.
  c->startTime = MilliSecs() + Rand(1, 500);
  // The path swings outwards by 250 pixels but stays within the screen width: x = 600 gives 850, x
  // = 100 gives 0.
  c->mx = x < 513 ? std::max(0.0f, x - 250.0f) : std::min(1024.0f, x + 250.0f);
  c->my = 190;
  flyingCashList.add(c);
  return c;
}

void TFlyingCash::update() {
  if (MilliSecs() < startTime) return;
  per = Effects::Advance(per, 0.025f * frameFactor);
  // The flight fills the first 70 percent of the progress; the icon then rests on the target and
  // fades, so per = 0.85 leaves an alpha of about 0.5.
  const float e = per > 0.7f ? 1 : Effects::SinD(90.0 * per / 0.7);
  x = Effects::Curve(x1, mx, x2, e);
  y = Effects::Curve(y1, my, y2, e);
  if (per > 0.7f) {
    alpha = 1 - (per - 0.7f) / 0.3f;
  } else {
    alpha = 1;
    generate();
  }
  if (per >= 1) destroy();
  // Stored after generate, which needs the previous position to draw its trail.
  lastX = x;
  lastY = y;
}

void TFlyingCash::generate() {
  if (isCoin) return;
  const int64_t now = MilliSecs();
  if (now <= partTime) return;
  partTime = now + 20;
  for (int i = 1; i <= 5; ++i) {
    // Splits the last step into five pieces running back from the present position, so the trail
    // has no gaps.
    const float sx = x + (lastX - x) * (i - 1) / 5, sy = y + (lastY - y) * (i - 1) / 5;
    const float ex = x + (lastX - x) * i / 5, ey = y + (lastY - y) * i / 5;
    EffectSparks::Particle(Rand(0, 3), sx, sy, ex, ey, ex, sy, TRGB(200, 200, 0), 1, 0, 1, 1, 0, 360, 4, 0, 100);
  }
}

void TFlyingCash::destroy() {
  const FlyingCashPtr keep = flyingCashList.remove(this);
  if (!keep) return;  // counted once
  if (mainGame && mainGame->level) {
    if (isCoin)
      mainGame->level->coinsCollected += 1;
    else
      mainGame->level->cashCollected += 1;
  }
  BoardSound::playMySound("Coin " + std::to_string(Rand(1, 5)), 1.0f);
}

void TFlyingCash::drawCoin() {
  // The board's coin pictures, which the in-game screen's set-up loads.
  if (const ImagePtr& img = coinImages[std::clamp(coinFrame, 0, 20)]) {
    SetColor(0, 0, 0);
    SetAlpha(0.4f * alpha);
    DrawImage(*img, x + 2, y + 2);
    SetColor(255, 255, 255);
    SetAlpha(alpha);
    DrawImage(*img, x, y);
  }
  const int64_t now = MilliSecs();
  if (now > coinTime) {
    coinTime = now + 50;
    coinFrame = coinFrame >= 9 ? 0 : coinFrame + 1;
  }
}

void TFlyingCash::draw() {
  if (MilliSecs() < startTime) return;
  if (isCoin) drawCoin();
  SetAlpha(alpha);
  SetRotation(0);
  SetScale(1, 1);
  SetBlend(Blend::ALPHA);
  SetColor(255, 255, 255);
  if (cashImage) DrawImage(*cashImage, x, y);
}

void UpdateFlyingCash() {
  flyingCashList.forEach([](TFlyingCash& c) { c.update(); });
}

void DrawFlyingCash() {
  flyingCashList.forEach([](TFlyingCash& c) { c.draw(); });
  SetAlpha(1);
}

void LoadCashImage() {
  TFlyingCash::cashImage = LoadImage(dataRoot + "gfx/cash.png");
  if (TFlyingCash::cashImage) MidHandleImage(*TFlyingCash::cashImage);
}

void CreditFlyingCash() {
  // Walks a copy because destroy takes icons off the list. The level that earned them must still
  // be the current one in mainGame.
  for (const FlyingCashPtr& c : std::vector<FlyingCashPtr>(flyingCashList.all())) c->destroy();
}
