/*
 * Sends the cells of a board flying in when a level opens and out when it ends. Each route first
 * empties the global flyingTileList, then creates a flying tile for each cell with a tile and
 * gives it a path. inOrder and growingSquares do the walking for six of the seven openings and set
 * the order in which cells leave, while the lambda passed in decides the path. Cell links and list
 * must stay matched, so clearing goes through ClearFlyingTiles.
 */
#include "levelplay/LevelBeginEnd.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "board/TLevel.h"
#include "board/TTile.h"
#include "levelplay/EffectMath.h"
#include "levelplay/TFlyingTile.h"
#include "platform/Clock.h"
#include "platform/Random.h"

namespace {
using Route = std::function<void(TFlyingTile&)>;

float cellX(const TTile& t) { return t.dim ? t.dim->x : 0; }
float cellY(const TTile& t) { return t.dim ? t.dim->y : 0; }

// The start is an absolute clock time in ms, and countPosition runs last, once route, speed and
// start are all set.
FlyingTilePtr fly(TTile& cell, const Route& route, float speed, int64_t start) {
  auto ft = CreateFlyingTile(cell);
  route(*ft);
  ft->speed = speed;
  ft->startTime = start;
  ft->countPosition();
  return ft;
}

// The cells with a tile in the given order, each flown by route with start delays of
// first, first + step, ... ms.
void inOrder(TLevel& level, bool columnMajor, const Route& route, int first, int step) {
  ClearFlyingTiles();
  const int64_t now = MilliSecs();
  int d = first;
  const int outer = columnMajor ? level.cols : level.rows, inner = columnMajor ? level.rows : level.cols;
  for (int a = 0; a < outer; ++a)
    for (int b = 0; b < inner; ++b) {
      TTile* cell = columnMajor ? level.getTile(b, a) : level.getTile(a, b);
      if (!cell || !cell->exists()) continue;
      fly(*cell, route, 0.05f, now + d);
      // Only launched cells add to the delay, so gaps in the board cause no pause: with first 100
      // and step 10 the third tile starts at 120 ms.
      d += step;
    }
}

// Widening squares from the top-left cell, 5 ms apart; on a board that is not square
// the shorter side is held at its last index while the other keeps growing.
void growingSquares(TLevel& level, const Route& route) {
  ClearFlyingTiles();
  if (level.rows <= 0 || level.cols <= 0) return;
  const int64_t now = MilliSecs();
  int i = 0, j = 0, d = 0;
  for (;;) {
    bool found = false;
    for (int k = 0; k <= i; ++k)
      for (int l = 0; l <= j; ++l) {
        TTile* cell = level.getTile(k, l);
        // A cell that already has a flying tile went off with a smaller square; each pass rescans
        // the whole square and launches only the new ones.
        if (!cell || cell->_flyingTile) continue;
        // Set before the exists test, so a square whose new cells are all empty still lets the
        // next one grow.
        found = true;
        if (!cell->exists()) continue;
        fly(*cell, route, 0.05f, now + d);
        d += 5;
      }
    // On 2 rows by 3 columns the far corners are (0,0), (1,1) and (1,2), and then both sides are
    // done.
    const bool doneI = i >= level.rows - 1, doneJ = j >= level.cols - 1;
    if ((doneI && doneJ) || !found) break;
    i = std::min(i + 1, level.rows - 1);
    j = std::min(j + 1, level.cols - 1);
  }
}
}  // namespace

void ClearFlyingTiles() {
  // Unlinking needs the members, so it comes before the clear. A cell that meanwhile points at
  // another flying tile keeps that link.
  for (const auto& ft : std::vector<FlyingTilePtr>(flyingTileList.all()))
    if (ft->tile && ft->tile->_flyingTile == ft) ft->tile->_flyingTile = nullptr;
  flyingTileList.clear();
}

void initFlyingTiles(TLevel& level) {
  ClearFlyingTiles();
  for (int r = 0; r < level.rows; ++r)
    for (int c = 0; c < level.cols; ++c)
      if (TTile* cell = level.getTile(r, c); cell && cell->exists()) CreateFlyingTile(*cell);
}

void initBegin(TLevel& level, float sizeX) {
  for (int r = 0; r < level.rows; ++r)
    for (int c = 0; c < level.cols; ++c)
      if (TTile* cell = level.getTile(r, c)) cell->resetMyLook();
  initBeginRoute(level, sizeX, Rand(0, 6));
}

void initBeginRoute(TLevel& level, float sizeX, int k) {
  switch (k) {
    case 0: initBegin_Show0(level); break;
    case 1: initBegin_Show1(level, sizeX); break;
    case 2: initBegin_Show2(level); break;
    case 3: initBegin_Show3(level); break;
    case 4: initBegin_Show4(level); break;
    case 5: initBegin_Show5(level); break;
    case 6: initBegin_Show6(level, sizeX); break;
    default: break;
  }
}

void initBegin_Show0(TLevel& level) {
  initFlyingTiles(level);
  const std::vector<FlyingTilePtr> cells = flyingTileList.all();
  const double n = static_cast<double>(cells.size());
  for (size_t c = 0; c < cells.size(); ++c) {
    // Spreads the points evenly on a circle of radius 800 around (512, 384): with four cells the
    // second gets 90 degrees, about (512, 1184). An empty board skips the loop, so n is never a
    // zero divisor.
    const double a = static_cast<double>(c) * 360.0 / n;
    cells[c]->setFlyingIn(512 + 800 * Effects::CosD(a), 384 + 800 * Effects::SinD(a));
    cells[c]->countPosition();
  }
}

void initBegin_Show1(TLevel& level, float sizeX) {
  growingSquares(level, [sizeX](TFlyingTile& t) { t.setFlyInSimple(-sizeX, -sizeX); });
}

void initBegin_Show2(TLevel& level) {
  inOrder(level, false, [](TFlyingTile& t) { t.setFlyInSimple1(cellX(*t.tile), 768); }, 100, 10);
}

void initBegin_Show3(TLevel& level) {
  inOrder(level, false, [](TFlyingTile& t) { t.setFlyInSimple1(1024, cellY(*t.tile)); }, 100, 10);
}

void initBegin_Show4(TLevel& level) {
  inOrder(level, true, [](TFlyingTile& t) { t.setFlyInSimple1(1024, cellY(*t.tile)); }, 100, 10);
}

void initBegin_Show5(TLevel& level) {
  growingSquares(level, [](TFlyingTile& t) { t.setFlyInSimple2(1024, 768); });
}

void initBegin_Show6(TLevel& level, float sizeX) {
  growingSquares(level, [sizeX](TFlyingTile& t) { t.setFlyInSimple(2 * sizeX, 2 * sizeX); });
}

void initEnd(TLevel& level) {
  // The fly-away ending exists but the draw always picks the fall.
  if (Rand(1, 1) == 1)
    initEnd_FlyDown(level);
  else
    initEnd_FlyAway(level);
}

void initEnd_FlyDown(TLevel& level) {
  ClearFlyingTiles();
  const int64_t now = MilliSecs();
  int d = 10;
  // Runs from the bottom-right corner upwards, so lower rows leave before those above them: the
  // starts are 10, 18, 26 ms and so on.
  for (int r = level.rows - 1; r >= 0; --r)
    for (int c = level.cols - 1; c >= 0; --c) {
      TTile* cell = level.getTile(r, c);
      if (!cell || !cell->exists()) continue;
      auto ft = CreateFlyingTile(*cell);
      ft->setFlyingOut(cellX(*cell), 800);
      ft->countPosition();
      ft->speed = 0.03f;
      ft->startTime = now + d;
      ft->drawWhenBeforeTime = 1;
      ft->rotate = 0;
      d += 8;
    }
}

void initEnd_FlyAway(TLevel& level) {
  initFlyingTiles(level);
  for (const auto& ft : std::vector<FlyingTilePtr>(flyingTileList.all())) {
    const int a = Rand(0, 360);
    ft->setFlyingOut(512 + 800 * Effects::CosD(a), 384 + 800 * Effects::SinD(a));
    ft->speed = 0.005f;
    ft->countPosition();
  }
}
