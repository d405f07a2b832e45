/*
 * Runs one board cell: its chip, chest and chain layers, its type, its glows and its drawing.
 * updateChip advances the chip and turns the event it returns into a landing check, a match, a
 * removal or a request to fall, mostly by calling back into TM3Game. update separately fades the
 * glows, refills creator cells and emits timed destruction sparks. The draw methods set the shared
 * colour, alpha, scale and blend state themselves, and put the normal blend back after a light
 * pass.
 */
#include "board/TTile.h"

#include <algorithm>
#include <cmath>

#include "board/BoardSound.h"
#include "board/BoardStates.h"
#include "board/TBoardEffects.h"
#include "board/TBoardHost.h"
#include "board/TLevel.h"
#include "board/TM3Game.h"
#include "framework/TDeltaTime.h"
#include "framework/TMouse.h"
#include "platform/Clock.h"
#include "platform/Draw.h"
#include "platform/Random.h"

int tileOverlayOn = 1, tileShineOn = 1, tileAfterShineOn = 1;
ImagePtr chainImages[2];

namespace {
constexpr double DEG = 3.14159265358979323846 / 180.0;
float SinD(double deg) { return static_cast<float>(std::sin(deg * DEG)); }
float CosD(double deg) { return static_cast<float>(std::cos(deg * DEG)); }
}  // namespace

TilePtr NewTile(const TileDataPtr& type) {
  auto cell = std::make_shared<TTile>();
  cell->setTileData(type);
  return cell;
}

// Null for a cell without a level, so callers test the result before they use the game.
TM3Game* TTile::_game() const { return level ? level->m3Game : nullptr; }

// Sets the link in both directions for the new chip only; the chip that was here keeps its old
// tile link. Null empties the cell.
void TTile::setChip(const ChipPtr& newChip) {
  chip = newChip;
  if (chip) chip->tile = this;
}

void TTile::setMyAlpha(float alpha) {
  // Value and target are set together, or updateAlpha would start fading back to the old target.
  ta = tda = alpha;
  if (chip) chip->setMyAlpha(alpha);
}

void TTile::resetMyLook() {
  ta = 1;
  ts = 1;
  tr = 0;
  if (chip) {
    chip->s = 1;
    chip->a = 1;
    chip->finishMove();
  }
}

void TTile::updateAlpha() {
  const float step = 0.02f * frameFactor;
  // The clamp stops the fade exactly on its target: from 0.99 towards 1 a step of 0.02 gives 1,
  // not 1.01.
  ta = ta < tda ? std::min(tda, ta + step) : std::max(tda, ta - step);
}

void TTile::updateScale() {
  const float step = 0.02f * frameFactor;
  ts = ts < tds ? std::min(tds, ts + step) : std::max(tds, ts - step);
}

void TTile::updateParams() {
  updateAlpha();
  updateScale();
}

bool TTile::haveBonus() const { return chip && chip->isBonus(); }

// The cell still holds the chip after this call; updateChip lets go of it when the chip's update
// returns DESTROYED.
void TTile::destroyChip() {
  if (chip) chip->destroy(0);
}

// Takes off one layer per call, so a chain of 2 needs two calls. Returns 1 if there was a chain to
// break, otherwise 0.
int TTile::destroyChain() {
  if (chain == 0) return 0;
  chain = std::max(0, chain - 1);
  if (dim) BoardEffects().EmitChainBreakParticles(dim->x, dim->y);
  return 1;
}

// Takes off one layer per call: 2 becomes 1, and 1 becomes 0 and frees the chip. Without settings
// or dim the particles get zero sizes or positions, but the layer still goes.
void TTile::destroyChest() {
  TM3Game* g = _game();
  const float w = g && g->settings ? g->settings->sizeX : 0;
  const float h = g && g->settings ? g->settings->sizeY : 0;
  const float x = dim ? dim->x : 0, y = dim ? dim->y : 0;
  if (chest == 1) {
    chest = 0;
    BoardEffects().EmitPlateParticles(3, x, y, w, h);
    // The freed chip may match at once.
    if (g) g->_isLandedMatch(this);
  } else if (chest == 2) {
    chest = 1;
    BoardEffects().EmitPlateParticles(4, x, y, w, h);
  } else if (chest < 0) {
    // A negative value counts as a chest in the tests for non-zero, so it is cleared, with no
    // particles.
    chest = 0;
  }
}

void TTile::DestroyNChest(int row, int col) {
  if (!level || !level->inside(row, col)) return;
  TTile* other = level->getTile(row, col);
  if (other && other->chest != 0) other->destroyChest();
}

void TTile::DestroyNChests() {
  DestroyNChest(r - 1, c);
  DestroyNChest(r, c - 1);
  DestroyNChest(r, c + 1);
  DestroyNChest(r + 1, c);
}

// Lowers the cell type by one, 3 to 2 or 2 to 1, and adds one to tilesCount each time; a type 3
// cell therefore counts twice before it is done. Neighbouring chests are hit first, even when this
// cell's own type has nothing to lower.
void TTile::matchHere(bool withChests) {
  if (withChests) DestroyNChests();
  TM3Game* g = _game();
  const int type = typeId();
  if (type != 2 && type != 3) return;
  // Both lookups must find a record: a missing one would leave a cell without a type.
  TileDataPtr lower = g ? g->getTileData(type - 1) : nullptr;
  if (!lower) return;
  // The game cannot be null here, since lower came from it.
  const float w = g->settings ? g->settings->sizeX : 0, h = g->settings ? g->settings->sizeY : 0;
  const float x = dim ? dim->x : 0, y = dim ? dim->y : 0;
  BoardEffects().EmitPlateParticles(type == 2 ? 1 : 2, x, y, w, h);
  lastA = 1;
  td = lower;
  if (level) level->tilesCount += 1;
  BoardSound::playTileBreak();
  BoardHost().TileMatched();
  BoardEffects().CreateFlyingCash(static_cast<int>(x), static_cast<int>(y));
}

void TTile::checkIfPuzzle() {
  if (!chip || !chip->cd || !chip->cd->puzzleChip || _odpad || !level) return;
  // A puzzle chip leaves only when the level reports the place below it as empty; until then it
  // stays and is tested again after later landings or moves.
  if (!level->tileBelowIsEmpty(r, c)) return;
  chip->sendMeDown();
  BoardHost().NoteMatchTime();
}

void TTile::chipFallDown() {
  // The state has to be set before the next line drops the cell's pointer to the chip.
  if (chip) chip->setState(ChipState::FALL_DOWN);
  chip = nullptr;
}

void TTile::chipSideFallDown(int side) {
  if (!chip) return;
  if (side == -1) chip->setState(ChipState::FALL_LEFT_DOWN);
  if (side == 1) chip->setState(ChipState::FALL_RIGHT_DOWN);
  chip = nullptr;
}

void TTile::shutDown() {
  // Targets go to zero along with the current values, so updateParams does not bring the cell
  // back. Type 0 cells are left alone.
  if (typeId() > 0) ta = tda = ts = tds = 0;
}

void TTile::StopBlysk() {
  blyskA = dBlyskA = 0;
  blyskTime = MilliSecs() + 500000;
  // With startBlysk at 0, _updateBlysk returns at once, so the shine stays off until something
  // sets it again.
  startBlysk = 0;
}

// Pointer tests.

bool TTile::canBeOver() const {
  if (!chip || chip->isMoving()) return false;
  TM3Game* g = _game();
  if (g && g->matchType != TM3Game::SWAP) return true;
  // A chain blocks the pointer only in SWAP mode, or when there is no game; the other modes accept
  // chained chips.
  return chain == 0;
}

bool TTile::_inBox(int inset) const {
  TMouse* m = GetMouse();
  TM3Game* g = _game();
  if (!m || !dim || !g || !g->settings) return false;
  const float w = g->settings->sizeX, h = g->settings->sizeY;
  // dim is the centre of the cell, and the inset comes off every side: a 60 pixel cell centred at
  // 90 with inset 5 starts at 65 and is 50 wide.
  const int ax = static_cast<int>(dim->x - w / 2 + inset);
  const int ay = static_cast<int>(dim->y - h / 2 + inset);
  return m->inRect(ax, ay, static_cast<int>(w - 2 * inset), static_cast<int>(h - 2 * inset)) != 0;
}

int TTile::updateOver() {
  // Cleared before the early return, so a cell that gets a chest or starts flying does not stay
  // marked as hovered.
  over = 0;
  if (_flyingTile || chest) return 0;
  return updateOver_EDITOR();
}

int TTile::updateOver_EDITOR() {
  over = 0;
  if (_flyingTile) return 0;
  TM3Game* g = _game();
  // The smaller box in CHAIN mode lets a chain be drawn diagonally past the corners of
  // neighbouring cells.
  const int inset = g && g->matchType == TM3Game::CHAIN ? 5 : 0;
  over = _inBox(inset) ? 1 : 0;
  return over;
}

// Ignores chests and flying, and leaves over unchanged; it only answers whether the pointer is in
// the smaller box.
TTile* TTile::updateOverAny() { return _inBox(5) ? this : nullptr; }

// Per frame.

std::string TTile::updateChip() {
  if (!chip) return "";
  ChipPtr ch = chip;  // the chip may leave the cell during its own update
  const std::string e = ch->update();
  TM3Game* g = _game();
  if (e == ChipEvent::DESTROYED) {
    // The cell may already hold a different chip after the update, and that one must not be
    // cleared.
    if (chip == ch) chip = nullptr;
  } else if (e == ChipEvent::FALL) {
    ch->setState(ChipState::IDLE);
    return std::string(ChipEvent::CHECK_IF_CAN_FALL);
  } else if (e == ChipEvent::LANDED) {
    ch->setState(ChipState::IDLE);
    checkIfPuzzle();
    if (g) g->_isLandedMatch(this);
  } else if (e == ChipEvent::CHECK_MATCH) {
    ch->setState(ChipState::IDLE);
    if (g) g->_isLandedMatch(this);
  } else if (e == ChipEvent::END_CHAIN) {
    ch->setState(ChipState::IDLE);
  } else if (e == ChipEvent::END_MOVE) {
    const bool powered = ch->cd && !ch->cd->typ.empty();
    // A chip with a non-empty typ goes off when its move ends, whether or not it was part of a
    // swap. A plain swapped chip has its pair removed only if _isMatch succeeds.
    if (g && g->_isSwap(ch.get())) {
      if (powered) {
        ch->setState(ChipState::IDLE);
        ch->destroy(0);
      } else if (g->_isMatch(this)) {
        g->_removePair(ch.get());
      }
    } else {
      if (g) g->_isMatch(this);
      ch->setState(ChipState::IDLE);
      if (powered)
        ch->destroy(0);
      else
        checkIfPuzzle();
    }
  }
  return "";
}

void TTile::update() {
  const float f = frameFactor;
  TM3Game* g = _game();
  // The glow is held at 1 while this is the overTile and then fades out in about 13 updates at
  // frameFactor 1 (1 / 0.08).
  myOverA = std::max(0.0f, myOverA - 0.08f * f);
  if (g && g->overTile == this) myOverA = 1;
  if (lastA != 0) lastA = std::max(0.0f, lastA - 0.04f * f);
  updateCreator();
  _updateBlysk();
  _updateSpecState();
}

void TTile::updateCreator() {
  // Only an empty creator cell makes a chip, so at most one is made until that chip leaves.
  if (creator && !chip && BoardHost().PlayIsNormal()) RandomMyChip();
}

void TTile::RandomMyChip() {
  TM3Game* g = _game();
  if (!g) return;
  const int a = Rand(0, 10);
  ChipPtr made;
  // A coin needs a high enough roll, an elapsed nextCoin time and this cell to be the chosen one.
  // Making it picks the next cell and resets the timer. If the coin has no chip data, made stays
  // null and an ordinary chip follows.
  if (a >= 8 && g->nextCoin < MilliSecs() && g->myNextCoinRandomTile == this) {
    if (ChipDataPtr coin = g->getChipData(ChipId::COIN)) {
      made = NewChip(coin);
      g->RandomNextCoinTile();
      g->ResetCoin();
    }
  }
  if (!made) {
    const int changing = BoardHost().ChangingMatchType();
    // A non-zero changing value overrides matchType: 3 takes the getRandomChip2 branch in any
    // mode, while 0 leaves the choice to the current mode.
    if (changing == 3 || (changing == 0 && g->matchType == TM3Game::GROUP))
      made = g->getRandomChip2();
    else
      made = g->getRandomChip();
  }
  if (!made) return;
  setChip(made);
  made->setState(ChipState::MOVE_SHOW);
}

// Plays one shine: a non-zero startBlysk waits for blyskTime, then blyskA climbs to 1 and falls
// back to 0, about 20 updates each way at frameFactor 1. Reaching 0 clears startBlysk, which ends
// it.
void TTile::_updateBlysk() {
  if (!startBlysk) return;
  const int64_t now = MilliSecs();
  if (now > blyskTime) {
    startBlysk = 1;
    dBlyskA = 1;
    // Moves the start time far ahead; otherwise the next update would set the target to 1 again
    // and the shine could not fade.
    blyskTime = now + 500000;
  }
  const float step = 0.05f * frameFactor;
  if (blyskA < dBlyskA) {
    blyskA += step;
    if (blyskA >= 1) {
      blyskA = 1;
      dBlyskA = 0;
    }
  } else if (blyskA > dBlyskA) {
    blyskA -= step;
    if (blyskA <= 0) {
      blyskA = 0;
      startBlysk = 0;
    }
  }
}

// Only sets the timers; _updateSpecState does the emitting. A delay of 200 gives sparks from 200
// to 500 ms from now.
void TTile::generateDestroyParticles(int delay, int kind) {
  const int64_t now = MilliSecs();
  destrType = kind;
  specState = "DESTROY";
  destroyTime = now + delay;
  destroyUseTime = now + delay + 300;
}

void TTile::_updateSpecState() {
  if (specState != "DESTROY") return;
  const int64_t now = MilliSecs();
  if (now < destroyTime) return;
  if (now > partTime) {
    // Spaces the bursts more than 15 ms apart, so a high frame rate does not add particles; the
    // 300 ms window holds about 20 bursts.
    partTime = now + 15;
    if (destrType == 6)
      generateDestroyParticlesCrossHoriz();
    else if (destrType == 7)
      generateDestroyParticlesCrossVert();
    else
      generateDestroyParticlesBomb();
  }
  // Tested after emitting, so a slow frame that lands past the end can still show one burst.
  if (now > destroyUseTime) specState = "";
}

// Two winding ribbons of sparks down (or up) through the cell.
void TTile::generateDestroyParticlesCrossVert() {
  if (!dim) return;
  const float x = dim->x, y = dim->y;
  // Odd and even rows start on opposite sides, so the ribbons swap sides from one row to the next.
  const float side = r % 2 == 1 ? 1.0f : -1.0f;
  auto j = [](float v) { return v + Rand(-4, 4); };
  for (int i = 1; i <= 24; ++i) {
    const float t = i / 24.0f;
    // The offset follows half a sine wave: at t = 0.5 the ribbons are 20 pixels either side of the
    // centre, and at t = 1 they meet on it.
    const float off = 20 * SinD(180.0 * t);
    const float py = partDirUp == 0 ? y - 20 + 40 * t : y + 20 - 40 * t;
    // Later points start later, up to 300 ms, which makes the ribbon seem to travel in the chosen
    // direction.
    const int delay = static_cast<int>(300 * t);
    for (int pair = 0; pair < 2; ++pair) {
      const float px = x + (pair == 0 ? side : -side) * off;
      for (int k = 0; k < 2; ++k) {
        TBoardParticle p;
        p.n = pair == 0 ? (k == 0 ? 4 : 1) : 2;
        p.rgb = pair == 0 ? TRGB(147, 105, 5) : TRGB(28, 147, 5);
        p.x1 = j(px), p.y1 = j(py), p.x2 = j(px), p.y2 = j(py), p.mx = j(px), p.my = j(py);
        p.startA = pair == 0 && k == 1 ? 0.5f : 1.0f;
        p.startS = 0.2f, p.endS = 0.7f;
        p.blend = k == 0 ? 3 : 4;
        p.delayMs = delay;
        p.lifeMs = 300;
        BoardEffects().Particle(p);
      }
    }
  }
}

void TTile::generateDestroyParticlesBomb() {
  if (!dim) return;
  for (int k = 0; k < 5; ++k) {
    const int g = Rand(200, 255);
    BoardEffects().EmitBombTileSpark(dim->x + Rand(-3, 3), dim->y + Rand(-3, 3), TRGB(g, g, 0), -500);
  }
  for (int k = 0; k < 5; ++k) {
    const int g = Rand(200, 255);
    BoardEffects().EmitBombTileSpark2(dim->x + Rand(-3, 3), dim->y + Rand(-3, 3), TRGB(g, 0, 0), -500);
  }
}

// Picks 15 random points on a line through the centre and sends a spark 25 pixels square to it, to
// a random side. With angle 0, b = 10 and m = 1, it runs from (x + 10, y) to (x + 10, y + 25).
void TTile::generateDestroyParticlesCross(float angle) {
  if (!dim) return;
  for (int k = 0; k < 15; ++k) {
    const int b = Rand(-25, 25);
    const float px = dim->x + CosD(angle) * b, py = dim->y + SinD(angle) * b;
    const int m = Rand(0, 1) == 0 ? -1 : 1;
    const double turn = angle + 90.0 * m;
    BoardEffects().EmitLineSparks(static_cast<int>(px), static_cast<int>(py), static_cast<int>(px + 25 * CosD(turn)),
                                  static_cast<int>(py + 25 * SinD(turn)), -1000);
  }
}

// Drawing.

void TTile::_drawType(float x, float y, bool force) const {
  if (td) td->draw(x, y, 0, force);
}

void TTile::draw(bool force) {
  if (_flyingTile || !dim) return;
  const float x = dim->x, y = dim->y;
  SetScale(ts, ts);
  SetRotation(tr);
  SetColor(0, 0, 0);
  // The shadow goes first, 3 pixels down and right, so that the cell covers most of it.
  SetAlpha(ta * 0.4f);
  _drawType(x + 3, y + 3, force);
  SetColor(255, 255, 255);
  SetAlpha(ta);
  if (ta != 0) _drawType(x, y, force);
  drawPoblysk();
  // This switch also turns off the marked glow and the debug frame below, not just the hover glow.
  if (tileOverlayOn != 1) return;
  if (myOverA != 0) {
    SetBlend(Blend::LIGHT);
    SetColor(255, 255, 255);
    SetAlpha((typeId() == 1 ? 0.15f : 0.5f) * myOverA);
    _drawType(x, y, force);
    SetBlend(Blend::ALPHA);
    SetAlpha(ta);
  }
  if (oznaczony) {
    const float pulse = SinD(90.0 * BoardHost().Pulse());
    SetBlend(Blend::LIGHT);
    SetColor(255, 255, 255);
    // With ta at 1, a marked cell goes from 0.2 at Pulse 0 to 0.5 at Pulse 1; type 1 cells get a
    // fainter 0.1 to 0.2.
    SetAlpha(typeId() == 1 ? ta * (0.1f + 0.1f * pulse) : ta * (0.2f + 0.3f * pulse));
    _drawType(x, y, force);
    SetBlend(Blend::ALPHA);
  }
  if (debugOzn) {
    SetColor(255, 0, 0);
    SetAlpha(1);
    SetScale(1, 1);
    DrawLine(x - 24, y - 24, x + 24, y - 24);
    DrawLine(x + 24, y - 24, x + 24, y + 24);
    DrawLine(x + 24, y + 24, x - 24, y + 24);
    DrawLine(x - 24, y + 24, x - 24, y - 24);
    SetColor(255, 255, 255);
  }
}

// Has no test for _flyingTile, so it can draw a cell that draw skips, without glows or debug
// frame.
void TTile::drawOnlyTile(bool force, bool shadow) {
  if (!dim) return;
  SetScale(ts, ts);
  SetRotation(tr);
  if (shadow) {
    SetColor(0, 0, 0);
    SetAlpha(ta * 0.4f);
    _drawType(dim->x + 3, dim->y + 3, force);
  }
  SetColor(255, 255, 255);
  SetAlpha(ta);
  _drawType(dim->x, dim->y, force);
}

// Ignores the cell's own alpha, scale and rotation, so a faded or shrunken cell appears whole,
// with its chip on top.
void TTile::drawBezwzglednie(bool force) {
  if (!dim) return;
  SetScale(1, 1);
  SetRotation(0);
  SetColor(0, 0, 0);
  SetAlpha(0.4f);
  _drawType(dim->x + 3, dim->y + 3, force);
  SetColor(255, 255, 255);
  SetAlpha(1);
  _drawType(dim->x, dim->y, force);
  if (chip) chip->draw(dim->x, dim->y, over != 0);
}

void TTile::drawPoblysk() {
  if (blyskA == 0 || tileAfterShineOn != 1 || !dim) return;
  SetBlend(Blend::LIGHT);
  SetColor(255, 255, 255);
  SetScale(1, 1);
  // The sine eases the glow near its peak of 0.3; blyskA 0.5 already gives about 0.21.
  SetAlpha(SinD(90.0 * blyskA) * 0.3f);
  _drawType(dim->x, dim->y, false);
  SetBlend(Blend::ALPHA);
}

void TTile::drawBlysk(float p) {
  // Stays out while the cell's own shine is running, so the two glows do not add up.
  if (typeId() < 2 || blyskA != 0 || tileShineOn != 1 || !dim) return;
  SetBlend(Blend::LIGHT);
  SetColor(255, 255, 0);
  SetScale(1, 1);
  SetAlpha(SinD(90.0 * p) * 0.3f);
  _drawType(dim->x, dim->y, false);
  SetBlend(Blend::ALPHA);
  SetColor(255, 255, 255);
}

// Chests hold 1 or 2 layers; anything else has no picture (and is never drawn).
void TTile::_drawChestPicture(bool glow) {
  TM3Game* g = _game();
  // The range test must come before the lookup, because chest - 1 is the index: one layer uses
  // picture 0, two layers picture 1.
  if (!g || !dim || chest < 1 || chest > 2 || !g->chestImg[chest - 1]) return;
  const TImage& img = *g->chestImg[chest - 1];
  SetColor(255, 255, 255);
  SetScale(ts, ts);
  SetRotation(0);
  SetAlpha(ta);
  SetBlend(Blend::ALPHA);
  DrawImage(img, dim->x, dim->y);
  if (glow && oznaczony) {
    SetBlend(Blend::LIGHT);
    SetAlpha(0.5f);
    DrawImage(img, dim->x, dim->y);
    SetAlpha(1);
    SetBlend(Blend::ALPHA);
  }
}

void TTile::_drawChest() {
  if (_flyingTile || !chest) return;
  _drawChestPicture(true);
}

void TTile::drawOnlyChest() { _drawChestPicture(false); }

void TTile::_drawChainPicture() {
  // A chain of 2 uses the second picture; other values use the first.
  const ImagePtr& img = chainImages[chain == 2 ? 1 : 0];
  if (!img || !dim) return;
  SetAlpha(ta);
  SetRotation(tr);
  SetScale(ts, ts);
  SetColor(255, 255, 255);
  SetBlend(Blend::ALPHA);
  DrawImage(*img, dim->x, dim->y);
}

void TTile::drawChain() {
  if (_flyingTile || chain == 0) return;
  _drawChainPicture();
}

void TTile::drawOnlyChain() {
  if (chain != 0) _drawChainPicture();
}

// A chip carried by an effect is drawn by its carrier, not by its cell.
void TTile::drawChip() {
  if (_flyingTile || _odpad || !chip || chip->_flyingChip || !dim) return;
  ChipPtr keep = chip;  // an expiring coin leaves its cell while it draws
  keep->draw(dim->x, dim->y, over != 0);
}

// Unlike drawChip, this also draws chips that are carried by an effect or sit in an _odpad cell.
void TTile::drawChip_EDITOR() {
  if (_flyingTile || !chip || !dim) return;
  chip->draw_EDITOR(dim->x, dim->y, over != 0);
}

void TTile::drawHintInfo() {
  if (chip && dim) chip->drawLIghtnedGroup(dim->x, dim->y);
}
