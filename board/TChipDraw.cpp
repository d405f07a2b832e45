/*
 * Paints one chip at a point given by the caller, shifted by the chip's own offset. The entry
 * points set rotation, scale and blending, then rely on _drawType for the shadow and the picture.
 * Highlights follow as the same picture once more in additive light. Drawing also changes the
 * chip: the board and editor draws record where it was painted, and a coin's clock moves on.
 */
#include <cmath>

#include "board/BoardStates.h"
#include "board/TChip.h"
#include "board/TTile.h"
#include "platform/Clock.h"
#include "platform/Draw.h"

// How a chip shows itself: the board's normal drawing with its jolt, the cross-fade of a
// type change, the picked and group highlights, the coin spin and the editor's look.
// Each step sets the drawing state it needs and leaves colour white and blending alpha.

namespace {
constexpr double DEG = 3.14159265358979323846 / 180.0;
float SinD(double deg) { return static_cast<float>(std::sin(deg * DEG)); }
}  // namespace

ImagePtr coinImages[21];

// The shadow is the same picture in black, two pixels right and down, and has to go first or it
// would cover the chip. Rotation, scale and blending are the caller's. A type without a picture
// draws nothing.
void TChip::_drawType(const TChipData& type, float x, float y, float shadowAlpha, float alpha) const {
  if (!type.gfx) return;
  SetColor(0, 0, 0);
  SetAlpha(shadowAlpha);
  DrawImage(*type.gfx, x + adx + 2, y + adY + 2, frame);
  SetColor(255, 255, 255);
  SetAlpha(alpha);
  DrawImage(*type.gfx, x + adx, y + adY, frame);
}

// The two alphas add up to the chip's own: with a = 1, shadowFactor = 0.6 and changeP = 0.25, the
// old type gets 0.75 with a shadow of 0.45, the new one 0.25 with 0.15.
void TChip::_drawChange(float x, float y, float shadowFactor) const {
  if (cd) _drawType(*cd, x, y, a * shadowFactor * (1 - changeP), a * (1 - changeP));
  if (docelowyChip) _drawType(*docelowyChip, x, y, a * shadowFactor * changeP, a * changeP);
}

void TChip::draw(float x, float y, bool over) {
  // trzasPer scales the whole jolt, so 0 means no shift. With shakePower 4, getShakeX() 2 and
  // trzasPer 0.5 the chip moves 3 pixels along the axis or diagonal chosen by shakeDir.
  const float j = (shakePower + getShakeX()) * trzasPer;
  switch (shakeDir) {
    case 0: x += j; break;
    case 1: y += j; break;
    case 2: x += j, y += j; break;
    case 3: x -= j, y -= j; break;
    case 4: x -= j, y += j; break;
    case 5: x += j, y -= j; break;
    default: break;
  }
  if (_leavingOrCarried()) return;
  SetRotation(overRot);
  SetScale(s * sx, s * sy);
  SetAlpha(a);
  SetBlend(Blend::ALPHA);
  if (docelowyChip) {
    _drawChange(x, y, 0.6f);
  } else if (tileP == 0) {
    // With a non-zero tileP and no type change nothing is painted, yet the position below is still
    // recorded.
    drawNormal(x, y, over);
    if (isPicked()) drawLIghtned(x, y, over);
  }
  // x and y already carry the jolt, so this is the point where the chip was really painted.
  screenX = x + adx;
  screenY = y + adY;
  SetRotation(0);
  SetScale(1, 1);
}

void TChip::draw_EDITOR(float x, float y, bool over) {
  // Added to the scale, not multiplied: 1 becomes 1.1 and 0.5 becomes 0.6.
  const float grow = over ? 0.1f : 0.0f;
  SetRotation(overRot);
  SetScale(s * sx + grow, s * sy + grow);
  SetBlend(Blend::ALPHA);
  if (docelowyChip) {
    _drawChange(x, y, 0.4f);
  } else if (tileP == 0 && cd) {
    if (isCoin())
      drawCoin(x, y, over);
    else
      _drawType(*cd, x, y, a * 0.4f, a);
  }
  screenX = x + adx;
  screenY = y + adY;
  SetRotation(0);
  SetScale(1, 1);
}

void TChip::drawNormal(float x, float y, bool over) {
  if (_leavingOrCarried() || !cd) return;
  if (isCoin()) {
    drawCoin(x, y, over);
    return;
  }
  _drawType(*cd, x, y, a * 0.4f, a);
  // destrA is only a switch here; the strength of the added light is the chip's alpha.
  if (destrA != 0 && cd->gfx) {
    SetBlend(Blend::LIGHT);
    SetAlpha(a);
    DrawImage(*cd->gfx, x + adx, y + adY, frame);
    SetBlend(Blend::ALPHA);
  }
}

void TChip::drawNormal2(float x, float y, bool /*over*/, float scale) {
  if (!cd) return;
  SetScale(scale, scale);
  _drawType(*cd, x, y, a * 0.4f, a);
}

void TChip::drawNormalSpec() {
  if (_leavingOrCarried() || !tile || !tile->dim) return;
  SetRotation(rot);
  SetScale(s * sx, s * sy);
  SetAlpha(a);
  SetBlend(Blend::ALPHA);
  drawNormal(static_cast<int>(tile->dim->x), static_cast<int>(tile->dim->y), false);
  SetRotation(0);
  SetScale(1, 1);
}

// The coin's clock runs while it is drawn: it spins faster every 150 ms and is gone
// when a frame would take less than a millisecond.
void TChip::drawCoin(float x, float y, bool /*over*/) {
  if (coinFrame < 0 || coinFrame > 20) coinFrame = 0;
  if (const ImagePtr& img = coinImages[coinFrame]) {
    SetColor(0, 0, 0);
    SetAlpha(a * 0.4f);
    DrawImage(*img, x + adx + 2, y + adY + 2, 0);
    SetColor(255, 255, 255);
    SetAlpha(a);
    DrawImage(*img, x + adx, y + adY, frame);
  }
  // Runs even when the picture is missing. coinSpeedTime starts at 100 and loses 1 per 150 ms, so
  // a coin drawn without a break lasts about 15 seconds.
  const int64_t now = MilliSecs();
  if (now > coinTime) {
    coinTime = now + coinSpeedTime;
    coinFrame = coinFrame >= 20 ? 0 : coinFrame + 1;
  }
  if (now > coinTimeFrame) {
    coinTimeFrame = now + 150;
    coinSpeedTime -= 1;
    if (coinSpeedTime < 1) DeleteMe();
  }
}

// Sets no rotation or scale, so the light covers the chip exactly only while the chip's own are in
// force; draw therefore calls it before resetting them.
void TChip::_drawLit(float x, float y, float alpha, bool backToAlpha) const {
  if (_leavingOrCarried() || !cd || !cd->gfx) return;
  SetColor(255, 255, 255);
  SetAlpha(alpha);
  SetBlend(Blend::LIGHT);
  DrawImage(*cd->gfx, static_cast<int>(x + adx), static_cast<int>(y + adY), frame);
  if (backToAlpha) SetBlend(Blend::ALPHA);
}

void TChip::drawLIghtned(float x, float y, bool /*over*/) {
  _drawLit(x, y, std::fabs(SinD(90.0 * overP)) * a * 0.3f, true);
}

void TChip::drawLIghtned1(float x, float y) { _drawLit(x, y, a * 0.3f, true); }

// Leaves additive blending on: the hint draws several chips in a row this way.
void TChip::drawHintChain(float x, float y) { _drawLit(x, y, 0.3f, false); }

void TChip::_drawGroup(float x, float y, float swing, float k) {
  if (_leavingOrCarried() || !cd || !cd->gfx) return;
  // swing is the largest tilt in degrees: with 10, a shakeP of 1 gives 10, 0.5 about 7.1, and -1
  // tilts as far the other way.
  SetRotation(swing * SinD(90.0 * shakeP));
  SetScale(s * sx, s * sy);
  SetBlend(Blend::ALPHA);
  _drawType(*cd, x + asx, y + asy, a * 0.4f, a);
  if (k != 0) {
    SetBlend(Blend::LIGHT);
    SetAlpha(a * 0.5f * k);
    DrawImage(*cd->gfx, x + adx + asx, y + adY + asy, frame);
  }
  SetColor(255, 255, 255);
  SetBlend(Blend::ALPHA);
  SetRotation(0);
}

void TChip::drawLIghtnedGroup(float x, float y) { _drawGroup(x, y, 10, 0); }
void TChip::drawLIghtnedGroup1(float x, float y, float k) { _drawGroup(x, y, 6, k); }

void TChip::drawChain() {
  if (!cd || !cd->gfx || !tile || !tile->dim) return;
  DrawImage(*cd->gfx, static_cast<int>(tile->dim->x + adx), static_cast<int>(tile->dim->y + adY), frame);
}

void TChip::drawPuzzleChipEfekt() {
  if (!tile || !tile->dim) return;
  const float x = tile->dim->x + adx, y = tile->dim->y + adY;
  SetColor(255, 255, 255);
  SetBlend(Blend::LIGHT);
  SetScale(1, 1);
  SetAlpha(aBlask);
  if (glowImages[0]) {
    SetRotation(blaskRot);
    DrawImage(*glowImages[0], x, y);
  }
  if (glowImages[1]) {
    SetRotation(-blaskRot);
    DrawImage(*glowImages[1], x, y);
  }
  SetBlend(Blend::ALPHA);
  SetAlpha(1);
  SetRotation(0);
}
