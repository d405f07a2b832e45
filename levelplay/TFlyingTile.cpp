/*
 * Carries board cells along curves into or out of their places, fading and spinning them on the
 * way. CreateFlyingTile ties a flight to its cell both ways; the caller then picks a route with
 * one of the set methods, and the list's update and draw do the rest. The reverse field turns the
 * same fade and spin round for flights that leave. The cell is held by a plain pointer, so it must
 * outlive the flight.
 */
#include "levelplay/TFlyingTile.h"

#include <cmath>

#include "board/TM3Game.h"
#include "board/TTile.h"
#include "framework/TDeltaTime.h"
#include "levelplay/EffectMath.h"
#include "platform/Clock.h"
#include "platform/Draw.h"
#include "platform/Random.h"

TEffectList<TFlyingTile> flyingTileList;

FlyingTilePtr CreateFlyingTile(TTile& tile) {
  auto ft = std::make_shared<TFlyingTile>();
  ft->tile = &tile;
  ft->rot = static_cast<float>(Rand(0, 360));
  tile._flyingTile = ft;
  flyingTileList.add(ft);
  return ft;
}

void UpdateFlyingTiles() {
  flyingTileList.forEach([](TFlyingTile& t) { t.update(); });
}

void DrawFlyingTiles() {
  flyingTileList.forEach([](TFlyingTile& t) { t.draw(); });
}

float TFlyingTile::_tileX() const { return tile && tile->dim ? tile->dim->x : 0; }
float TFlyingTile::_tileY() const { return tile && tile->dim ? tile->dim->y : 0; }

void TFlyingTile::update() {
  if (MilliSecs() < startTime) return;
  byloBegin = 1;
  const float old = per;
  per = Effects::Advance(per, speed * frameFactor);
  countPosition();
  // Testing the old value as well delays the end by one update, so the cell can be drawn at its
  // final position before the link is cut.
  if (per >= 1 && old >= 1) endFly();
}

void TFlyingTile::endFly() {
  // The cell may have been given another flying tile since; only our own link goes.
  if (tile && tile->_flyingTile.get() == this) tile->_flyingTile = nullptr;
  // The link cleared above may have left the list as the last owner, so the returned pointer keeps
  // the object alive until the method returns.
  const auto keep = flyingTileList.remove(this);
}

void TFlyingTile::countPosition() {
  // The sine makes the flight start fast and settle slowly: at per 0.5 the curve is already at
  // 0.71.
  const float e = Effects::SinD(90.0 * per);
  x = Effects::Curve(x1, mx, x2, e);
  y = Effects::Curve(y1, my, y2, e);
}

void TFlyingTile::setFlyInSimple(float dx, float dy) { setFlyInSimple1(_tileX() + dx, _tileY() + dy); }

void TFlyingTile::setFlyInSimple1(float px, float py) {
  x1 = px;
  y1 = py;
  x2 = _tileX();
  y2 = _tileY();
  mx = x1 + std::abs(x2 - x1) / 2;
  my = y1 + std::abs(y2 - y1) / 2;
  per = reverse = 0;
}

void TFlyingTile::setFlyInSimple2(float px, float py) {
  x1 = px;
  y1 = py;
  x2 = _tileX();
  y2 = _tileY();
  mx = x1;
  my = y2;
  per = reverse = 0;
}

// Leaves per and reverse alone, so setFlyingIn and setFlyingOut set them afterwards.
void TFlyingTile::setFlyingRoute(float ax, float ay, float bx, float by) {
  x1 = ax;
  y1 = ay;
  x2 = bx;
  y2 = by;
  mx = x2;
  my = y1;
}

void TFlyingTile::setFlyingIn(float px, float py) {
  setFlyingRoute(px, py, _tileX(), _tileY());
  per = reverse = 0;
}

void TFlyingTile::setFlyingOut(float px, float py) {
  setFlyingRoute(_tileX(), _tileY(), px, py);
  per = 0;
  reverse = 1;
}

void TFlyingTile::_drawChip(float alpha, float rotation) {
  if (!tile || !tile->chip || !tile->chip->cd || !tile->chip->cd->gfx) return;
  const TImage& img = *tile->chip->cd->gfx;
  SetRotation(rotation);
  SetColor(0, 0, 0);
  SetAlpha(0.4f * alpha);
  DrawImage(img, x + 2, y + 2);
  SetColor(255, 255, 255);
  SetAlpha(alpha);
  DrawImage(img, x, y);
}

static const ImagePtr* chestPicture(const TTile& t) {
  TM3Game* g = t.level ? t.level->m3Game : nullptr;
  if (!g || t.chest < 1 || t.chest > 2 || !g->chestImg[t.chest - 1]) return nullptr;
  return &g->chestImg[t.chest - 1];
}

// Update does not place the tile before the start time, so x and y must already be set for this to
// draw in the right spot.
void TFlyingTile::drawWhen() {
  if (!drawWhenBeforeTime || !tile) return;
  SetScale(1, 1);
  SetRotation(0);
  SetColor(255, 255, 255);
  SetBlend(Blend::ALPHA);
  SetAlpha(1);
  if (tile->td) tile->td->draw(x, y, 0, false);
  _drawChip(1, 0);
  if (const ImagePtr* chest = chestPicture(*tile)) {
    SetColor(255, 255, 255);
    SetAlpha(1);
    DrawImage(**chest, x, y);
  }
}

void TFlyingTile::draw() {
  if (MilliSecs() < startTime) {
    drawWhen();
    return;
  }
  if (!tile) return;
  float e = Effects::SinD(90.0 * per);
  SetRotation(0);
  SetColor(255, 255, 255);
  SetBlend(Blend::ALPHA);
  SetScale(1, 1);
  const float alpha = std::abs(reverse - e);
  SetAlpha(alpha);
  // From here e is 1 at the cell and 0 at the far end in both directions. The tile turns from rot
  // up to 360 and the chip from rot + 360 down to 0, so they counter-rotate yet both sit upright
  // in the cell.
  if (reverse != 0) e = 1 - e;
  const float tileRot = rotate ? (1 - e) * rot + e * 360 : 0;
  SetRotation(tileRot);
  if (tile->td) tile->td->draw(x, y, 0, false);
  _drawChip(e, rotate ? (1 - e) * (rot + 360) : 0);
  if (const ImagePtr* chest = chestPicture(*tile)) {
    // Drawing the chip changed rotation, colour and alpha, so the chest needs them set again.
    SetRotation(tileRot);
    SetColor(255, 255, 255);
    SetAlpha(alpha);
    DrawImage(**chest, x, y);
  }
  SetRotation(0);
  SetAlpha(1);
}
