/*
 * Runs chips that have left their cells. Creators add an entry to odpadList and UpdateOdpady moves
 * it by its kind: a set chipData means a replacement flying in, specChip a drop and then a curved
 * flight, anything else a plain fall. Plain falls only mark themselves finished and stay listed,
 * while the other two leave through destroy(). Once nothing listed is unfinished, randomizeAll()
 * refills cells and empties the list. Entries refer to cells by plain pointer, so none may outlive
 * its level.
 */
#include "levelplay/TOdpad.h"

#include "board/BoardStates.h"
#include "board/TLevel.h"
#include "board/TM3Game.h"
#include "board/TTile.h"
#include "framework/TDeltaTime.h"
#include "levelplay/EffectMath.h"
#include "levelplay/EffectSparks.h"
#include "levelplay/TFlyingTile.h"
#include "levelplay/TMainGame.h"
#include "platform/Clock.h"
#include "platform/Draw.h"
#include "platform/Random.h"

TEffectList<TOdpad> odpadList;
std::function<void()> onMatchTypeApplied;

namespace {
float cellX(const TTile& t) { return t.dim ? t.dim->x : 0; }
float cellY(const TTile& t) { return t.dim ? t.dim->y : 0; }

// Builds a fall without listing it, so the caller can still adjust it first. It starts delayMs
// from now with no downward speed and a small random sideways drift.
OdpadPtr plainFall(TTile* tile, const ChipPtr& chip, float x, float y, float gravity, int delayMs) {
  auto od = std::make_shared<TOdpad>();
  od->tile = tile;
  od->chip = chip;
  od->shownType = chip ? chip->cd : nullptr;
  od->x = x;
  od->y = y;
  od->ax = static_cast<float>(Rnd(-1, 1));
  od->ay = 0;
  od->speedUp = gravity;
  od->time = MilliSecs() + delayMs;
  return od;
}

TM3Game* board() { return mainGame && mainGame->m3Game ? mainGame->m3Game.get() : nullptr; }
}  // namespace

void ClearOdpady() {
  for (const OdpadPtr& od : odpadList.all()) {
    if (!od->chip) continue;
    if (od->chip->_odpad == od) od->chip->_odpad = nullptr;
    od->chip = nullptr;
  }
  odpadList.clear();
}

OdpadPtr CreateOdpad(TTile& tile, int delayMs) {
  auto od = plainFall(&tile, tile.chip, cellX(tile), cellY(tile), 1, delayMs);
  if (od->chip && od->chip->cd && od->chip->cd->id > 101) od->chip->_odpad = od;
  // The falling chip draws the cell itself while the board leaves it out.
  od->placeholder = std::make_shared<TFlyingTile>();
  od->placeholder->tile = &tile;
  tile._flyingTile = od->placeholder;
  odpadList.add(od);
  return od;
}

OdpadPtr CreateVanishOdpad(TTile& tile, int delayMs) {
  auto od = plainFall(&tile, tile.chip, cellX(tile), cellY(tile), 1, delayMs);
  // The cell is empty at once, not at the flush, and doNotReplace keeps the flush from putting a
  // new chip there.
  tile.chip = nullptr;
  od->doNotReplace = 1;
  odpadList.add(od);
  return od;
}

OdpadPtr CreateReplaceOdpad(TTile& tile, const ChipDataPtr& chipData) {
  auto od = std::make_shared<TOdpad>();
  od->tile = &tile;
  od->chipData = chipData;
  od->target = tile.chip;
  // A cell at x 600 is served from the right, one at x 300 from the left. The control point
  // straight above the cell makes the path bend down into it.
  od->x = od->x1 = cellX(tile) > 512 ? 1070 : -50;
  od->y = od->y1 = -70;
  od->x2 = cellX(tile);
  od->y2 = cellY(tile);
  od->mx = cellX(tile);
  od->my = -70;
  od->dy = cellY(tile);
  od->time = MilliSecs();
  odpadList.add(od);
  if (tile.chip) {
    // The old picture falls away while the new type flies in.
    auto old = plainFall(nullptr, tile.chip, cellX(tile), cellY(tile), 0.7f, 0);
    // Hidden, not removed: the chip stays in its cell until updateReplace() shows it again. The
    // old picture has no tile, so the flush deals no chip for it.
    tile.chip->a = 0;
    tile.chip->_odpad = old;
    odpadList.add(old);
  }
  return od;
}

OdpadPtr CreateSendDownOdpad(TTile& tile, int delayMs) {
  auto od = std::make_shared<TOdpad>();
  od->tile = &tile;
  od->chip = tile.chip;
  od->shownType = tile.chip ? tile.chip->cd : nullptr;
  od->specChip = 1;
  od->x = cellX(tile);
  od->y = cellY(tile);
  od->ax = 0;
  od->ay = 1;
  od->speedUp = 5;
  od->x1 = cellX(tile);
  od->y1 = cellY(tile) + 42;
  od->x2 = 962;
  od->y2 = 72;
  od->mx = static_cast<float>(Rand(-250, 0));
  od->my = static_cast<float>(Rand(840, 900));
  od->speed = 0.5f;
  od->time = MilliSecs() + delayMs;
  odpadList.add(od);
  return od;
}

void TOdpad::update() {
  if (MilliSecs() < time || finish) return;
  if (chipData) {
    updateReplace();
  } else if (specChip) {
    updateSpecChip();
  } else {
    const float f = frameFactor;
    x += ax * f;
    y += ay * f;
    ay += speedUp * f;
    if (y > 800) finish = 1;
  }
}

void TOdpad::updateReplace() {
  per = Effects::Advance(per, 0.02f * frameFactor);
  const float e = Effects::SinD(90.0 * per);
  x = Effects::Curve(x1, mx, x2, e);
  y = Effects::Curve(y1, my, y2, e);
  if (per < 1) return;
  // Only the chip it was sent for takes the new type: a chip destroyed during the
  // flight, or another chip that has fallen into the cell since, is left alone.
  ChipPtr sent = target.lock();
  if (sent && tile && tile->chip == sent) {
    sent->setChipData(chipData);
    sent->a = 1;
    sent->_odpad = nullptr;
  }
  destroy();
}

void TOdpad::updateSpecChip() {
  generate1();
  const float f = frameFactor;
  if (faza == 0) {
    x += ax * f;
    y += ay * f;
    ay += speedUp * f;
    // With frameFactor 1 a send-down chip moves 1, 6, 11, 16 and 21: 34 after four steps, 55 after
    // five, which is past the 42 allowed and is cut back to y1.
    if (y > y1) {
      y = y1;
      faza = 1;
      // The cell is free for a new chip from here on, while this entry keeps its own chip to draw
      // it in flight.
      _releaseCell(true);
    }
    return;
  }
  per = Effects::Advance(per, 0.025f * f * speed);
  x = Effects::Curve(x1, mx, x2, per);
  y = Effects::Curve(y1, my, y2, per);
  if (per >= 1) destroy();
}

// Takes back what this falling chip left in its cell, and nothing that came later.
void TOdpad::_releaseCell(bool clearChip) {
  // The chip's link back to its falling copy goes too, or the two would keep each other.
  if (chip && chip->_odpad.get() == this) chip->_odpad = nullptr;
  if (!tile) return;
  if (placeholder && tile->_flyingTile == placeholder) tile->_flyingTile = nullptr;
  if (clearChip && chip && tile->chip == chip) tile->chip = nullptr;
  if (tile->_odpad.get() == this) tile->_odpad = nullptr;
}

void TOdpad::destroy() {
  // The returned pointer keeps this object alive to the end of the method, as the list may be its
  // last owner. Null means it was no longer listed, so a puzzle chip is counted once.
  const OdpadPtr keep = odpadList.remove(this);
  if (!keep) return;
  if (specChip) {
    generate();
    if (tile && tile->level) tile->level->puzzles += 1;
  }
  if (chip && chip->_odpad.get() == this) chip->_odpad = nullptr;
  if (tile && tile->_odpad.get() == this) tile->_odpad = nullptr;
}

// Quiet counterpart of destroy(): no sparks and no puzzle count, but the cell also loses its chip
// and its placeholder.
void TOdpad::erase() {
  const OdpadPtr keep = odpadList.remove(this);
  _releaseCell(true);
}

void TOdpad::generate1() {
  const int64_t now = MilliSecs();
  // At most one burst per 20 ms, whatever the frame rate; a burst is six yellow and six white
  // sparks.
  if (now <= partTime) return;
  partTime = now + 20;
  for (int i = 1; i <= 6; ++i) {
    const int c = Rand(200, 255);
    EffectSparks::ChipRemoveSpark2(static_cast<int>(x + Rand(-25, 25)), static_cast<int>(y + Rand(-25, 25)),
                                   TRGB(c, c, 0), 10 * i);
    EffectSparks::ChipRemoveSpark2(static_cast<int>(x + Rand(-25, 25)), static_cast<int>(y + Rand(-25, 25)),
                                   TRGB(255, 255, 255), 10 * i);
  }
}

void TOdpad::generate() {
  for (int i = 1; i <= 60; ++i) {
    int c = Rand(200, 255);
    EffectSparks::ChipRemoveSpark(static_cast<int>(x + Rand(-25, 25)), static_cast<int>(y + Rand(-25, 25)),
                                  TRGB(c, c, 0), 10 * i);
    c = Rand(200, 255);
    EffectSparks::ChipRemoveSpark(static_cast<int>(x + Rand(-25, 25)), static_cast<int>(y + Rand(-25, 25)),
                                  TRGB(static_cast<int>(0.1 * c), c, 0), 10 * i);
    c = Rand(200, 255);
    EffectSparks::ChipRemoveSpark(static_cast<int>(x + Rand(-25, 25)), static_cast<int>(y + Rand(-25, 25)),
                                  TRGB(c, static_cast<int>(0.5 * c), static_cast<int>(0.1 * c)), 10 * i);
  }
}

void TOdpad::draw() {
  if (tile && tile->_flyingTile) tile->drawOnlyTile(false, drawTilesShadow != 0);
  SetColor(255, 255, 255);
  SetAlpha(1);
  SetBlend(Blend::ALPHA);
  SetScale(1, 1);
  SetRotation(0);
  if (chip && shownType && shownType->gfx) {
    const float sc = specChip && faza == 1 ? 1 + per : 1;
    SetScale(sc, sc);
    if (MilliSecs() >= time) {
      SetColor(0, 0, 0);
      SetAlpha(0.5f);
      DrawImage(*shownType->gfx, x + 4, y + 4);
    }
    SetColor(255, 255, 255);
    SetAlpha(1);
    DrawImage(*shownType->gfx, x, y);
    SetScale(1, 1);
  }
  if (chipData && chipData->gfx) DrawImage(*chipData->gfx, x, y);
  if (tile) {
    tile->drawOnlyChain();
    tile->drawOnlyChest();
  }
}

void TOdpad::randomizeAll() {
  // Works on a copy because entries leave the list inside the loop, and passes over those removed
  // in the meantime.
  for (const OdpadPtr& od : std::vector<OdpadPtr>(odpadList.all())) {
    if (!odpadList.contains(od.get())) continue;
    if (od->doEraseFinaly) {
      od->erase();
      continue;
    }
    TTile* t = od->tile;
    if (!od->specChip && !od->doNotReplace && t && t->typeId() != 0) {
      t->RandomMyChip();
      if (t->chip) {
        // The offset depends on the row: row 0 gets -500, row 8 gets -340.
        t->chip->adY = static_cast<float>(t->r * 20 - 500);
        t->chip->setState(ChipState::MOVE_SHOW_2);
      }
    }
    // Passing false keeps the chip the cell has just been given.
    od->_releaseCell(false);
    (void)odpadList.remove(od.get());
  }
  if (!mainGame) return;
  // Codes 1 to 3 become match types 0 to 2. The request is reset below even when the code is
  // outside that range or there is no board.
  const int k = mainGame->changingMatchType;
  if (k >= 1 && k <= 3) {
    if (TM3Game* g = board()) g->matchType = k - 1;
    if (onMatchTypeApplied) onMatchTypeApplied();
  }
  mainGame->changingMatchType = 0;
}

void UpdateOdpady() {
  odpadList.forEach([](TOdpad& od) { od.update(); });
  // An empty list also counts as finished, so a pending match-type change is applied even with
  // nothing falling.
  bool unfinished = false;
  for (const OdpadPtr& od : odpadList.all()) {
    if (od->specChip)
      if (TM3Game* g = board()) g->puzzles += 1;
    if (!od->finish) unfinished = true;
  }
  if (!unfinished) TOdpad::randomizeAll();
}

void DrawOdpady() {
  odpadList.forEach([](TOdpad& od) { od.draw(); });
}

void SendAllToOdpady(TLevel& level) {
  int d = 0;
  for (int r = level.rows - 1; r >= 0; --r)
    for (int c = 0; c < level.cols; ++c) {
      TTile* cell = level.getTile(r, c);
      if (!cell) continue;
      const ChipPtr& ch = cell->chip;
      if (ch && ch->cd && ch->cd->puzzleChip) continue;
      if (ch && !ch->_odpad && !ch->_flyingChip && !cell->_odpad && !cell->_flyingTile) CreateOdpad(*cell, d)->drawTilesShadow = 0;
      // The wave step counts empty and busy cells too, but not puzzle chips: with eight ordinary
      // cells in a row the bottom row gets delays of 0 to 21 ms and the next starts at 24.
      d += 3;
    }
}
