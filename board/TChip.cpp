/*
 * Runs a single chip of the board: its state text, its offset from the cell, its fades, shakes and
 * flights, and its removal. setState() stores a state and sets the starting offset; update()
 * advances the side effects first and the state last, and returns an event text for the caller to
 * act on. The offsets adx and adY lead back to 0 as the chip reaches its cell. The chip knows its
 * cell by tile and the cell owns the chip by a shared pointer, so clearing tile->chip can delete
 * the chip.
 */
#include "board/TChip.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "board/BoardSound.h"
#include "board/BoardStates.h"
#include "board/TBoardEffects.h"
#include "board/TBoardHost.h"
#include "board/TLevel.h"
#include "board/TM3Game.h"
#include "board/TTile.h"
#include "framework/StringUtils.h"
#include "framework/TDeltaTime.h"
#include "platform/Clock.h"
#include "platform/Random.h"

namespace {
constexpr double DEG = 3.14159265358979323846 / 180.0;
float SinD(double deg) { return static_cast<float>(std::sin(deg * DEG)); }
float CosD(double deg) { return static_cast<float>(std::cos(deg * DEG)); }
bool startsWith(const std::string& s, std::string_view prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}
bool inNormalPlay() { return BoardHost().PlayIsNormal(); }
}  // namespace

float TChip::overGroupValue = 0;

TChip::TChip() {
  dShakeP = Rand(0, 1) ? 1.0f : -1.0f;
  sasX = Rand(0, 1) ? 1.0f : -1.0f;
  sasY = Rand(0, 1) ? 1.0f : -1.0f;
}

// Chips have to be made as shared pointers, because the removal methods call shared_from_this().
ChipPtr NewChip(const ChipDataPtr& type) {
  auto chip = std::make_shared<TChip>();
  chip->setChipData(type);
  return chip;
}

// The type's game comes first, so a chip not yet placed in a cell can still find one. The result
// is null when neither knows a game, and the callers test for that.
TM3Game* TChip::game() const {
  if (cd && cd->m3Game) return cd->m3Game;
  if (tile && tile->level) return tile->level->m3Game;
  return nullptr;
}

float TChip::_sizeX() const {
  TM3Game* g = game();
  return g && g->settings ? g->settings->sizeX : 0.0f;
}

float TChip::_sizeY() const {
  TM3Game* g = game();
  return g && g->settings ? g->settings->sizeY : 0.0f;
}

void TChip::_position() {
  if (!tile) return;
  r = tile->r;
  c = tile->c;
}

// Queries.

bool TChip::isMoving() const {
  if (startsWith(state, "MOVE") || startsWith(state, "FALL")) return true;
  TM3Game* g = game();
  // In GROUP mode a bouncing chip counts as still, so it can be clicked at once.
  if ((!g || g->matchType != TM3Game::GROUP) &&
      (state == ChipState::LAND || state == ChipState::LAND_BACK))
    return true;
  return docelowyTile != nullptr || state == ChipState::DESTROY;
}

bool TChip::doingNothing() const { return !isMoving() && state != ChipState::DESTROY; }

bool TChip::isMovingCheckSwap() const {
  return (startsWith(state, "MOVE") && !(tile && tile->swap)) || docelowyTile != nullptr ||
         docelowyChip != nullptr || state == ChipState::DESTROY;
}

bool TChip::isSwaping() const { return tile && tile->swap; }

bool TChip::isInPair() const {
  TM3Game* g = game();
  if (!g) return false;
  for (const auto& pair : g->listaPar)
    if (pair->c1.get() == this || pair->c2.get() == this) return true;
  return false;
}

bool TChip::isPicked() const {
  TM3Game* g = game();
  return g && g->pickedTile && g->pickedTile->chip.get() == this;
}

bool TChip::isBonus() const { return cd && cd->id > ChipId::BONUS_BASE; }

bool TChip::isCoin() const { return cd && cd->isCoin != 0; }

// Score and removal.

void TChip::giveScore() {
  if (!cd || !tile || !tile->dim) return;
  BoardHost().AddScore(static_cast<int>(tile->dim->x), static_cast<int>(tile->dim->y), cd->score);
}

void TChip::giveScore2() {
  if (!cd || !tile || !tile->dim) return;
  const int x = static_cast<int>(tile->dim->x), y = static_cast<int>(tile->dim->y);
  BoardHost().AddScore(x, y, cd->score);
  BoardEffects().CreateScoreParticle(cd->score, static_cast<float>(x), static_cast<float>(y), 500);
}

void TChip::eraseMe() {
  _flyingChip = nullptr;
  // This may drop the last owner and delete the chip, so it has to stay the last statement.
  if (tile) tile->chip = nullptr;
}

void TChip::sendMeDown() {
  if (!tile) return;
  // Keeps the chip alive until the return. The effects call comes first because it is handed the
  // cell, which must still hold the chip.
  ChipPtr keep = shared_from_this();
  BoardEffects().CreateSendDownOdpad(*tile);
  tile->chip = nullptr;
}

// A chip drawn away from its cell (a carried or flying coin) leaves the cell's present
// chip alone.
void TChip::DeleteMe() {
  if (!tile) return;
  // The code below still reads members after the cell has let go of the chip.
  ChipPtr keep = shared_from_this();
  if (tile->chip.get() == this) tile->chip = nullptr;
  if (!tile->dim) return;
  const float x = tile->dim->x, y = tile->dim->y;
  auto spark = [&](const TRGB& rgb) {
    BoardEffects().EmitChipRemoveSpark(x + Rand(-10, 10), y + Rand(-10, 10), rgb, -500);
  };
  for (int k = 0; k < 11; ++k) {
    const int g = Rand(200, 255);
    spark(TRGB(g, g, 0));
  }
  for (int k = 0; k < 6; ++k) spark(TRGB(255, 255, 255));
}

void TChip::SendToOdpad(int delay) {
  if (!tile) return;
  ChipPtr keep = shared_from_this();
  BoardEffects().CreateOdpad(*tile, delay);
  tile->chip = nullptr;
}

void TChip::vanish() {
  if (tile) BoardEffects().CreateVanishOdpad(*tile);
}

// Without the effects layer the new type is taken at once.
void TChip::replaceChipData(const ChipDataPtr& type) {
  if (!tile) return;
  // REPLACE lasts as long as _odpad is set. With a null result the next _update_state() already
  // ends it and asks for a match check.
  _odpad = BoardEffects().CreateReplaceOdpad(*tile, type);
  if (!_odpad && type) cd = type;
  setState(ChipState::REPLACE);
}

// Negative speed goes up. If _update_state() adds 1 a frame, _ay runs from -6 to -1, lifting the
// chip 21 in all, and at 0 the fall begins.
void TChip::moveUpToFall() {
  _ay = -7;
  setState(ChipState::MOVE_UP_TO_FALL_DOWN);
}

void TChip::moveDownToFall() { setState(ChipState::MOVE_DOWN_TO_FALL_DOWN); }

// States.

void TChip::setState(std::string_view given) {
  if (state == ChipState::DESTROY) return;  // a destroyed chip keeps its state to the end
  const std::string text(given);
  lastAvState = text;
  lastState = state;
  state = UpperCase(text);
  if (state == ChipState::DESTROY) {
    adx = 0;
    adY = 0;
    return;
  }
  TM3Game* g = game();
  if (g && g->pickedTile && g->pickedTile == tile) g->pickedTile = nullptr;
  if (startsWith(state, "LAND") && !startsWith(UpperCase(lastState), "LAND"))
    BoardSound::playChipMove();
  _enterState(text);
}

// Entry actions are chosen by the text as given: "fall-down" is stored upper-cased
// but starts no motion.
void TChip::_enterState(const std::string& text) {
  // The chip takes its new row or column at once and the offset puts it back where it was: with h
  // = 60, MOVE_DOWN adds a row and starts at adY = -60. update() copies r and c from the tile
  // again, so they last only if tile names the new cell by then.
  const float w = _sizeX(), h = _sizeY();
  if (text == ChipState::MOVE_DOWN) {
    adY = -h;
    r += 1;
  } else if (text == ChipState::MOVE_UP) {
    adY = h;
    r -= 1;
  } else if (text == ChipState::MOVE_LEFT) {
    adx = w;
    c -= 1;
  } else if (text == ChipState::MOVE_RIGHT) {
    adx = -w;
    c += 1;
  } else if (text == ChipState::MOVE_LEFT_UP) {
    adx = w, adY = h, r -= 1, c -= 1;
  } else if (text == ChipState::MOVE_RIGHT_UP) {
    adx = -w, adY = h, r -= 1, c += 1;
  } else if (text == ChipState::MOVE_LEFT_DOWN) {
    adx = w, adY = -h, r += 1, c -= 1;
  } else if (text == ChipState::MOVE_RIGHT_DOWN) {
    adx = -w, adY = -h, r += 1, c += 1;
  } else if (text == ChipState::FALL_DOWN) {
    adY = -h;
    r += 1;
  } else if (text == ChipState::FALL_LEFT_DOWN) {
    adY = -h, adx = w, r += 1, c -= 1;
  } else if (text == ChipState::FALL_RIGHT_DOWN) {
    adY = -h, adx = -w, r += 1, c += 1;
  } else if (text == ChipState::MOVE_SHOW || text == ChipState::MOVE_SHOW_2) {
    a = 0;
    s = 0;
  } else if (text == ChipState::LAND || text == ChipState::LAND_BACK) {
    p = 0;
  }
}

// Ends the current motion at once; slides and falls return the event they would have given by
// themselves. LAND and MOVE_UP_TO_FALL_DOWN only go over to their second part, so a further call
// is needed to reach the end.
std::string TChip::finishMove() {
  const std::string& st = state;
  if (st == ChipState::MOVE_LEFT || st == ChipState::MOVE_RIGHT) {
    adx = 0;
    _position();
    return std::string(ChipEvent::END_MOVE);
  }
  if (st == ChipState::MOVE_UP || st == ChipState::MOVE_DOWN) {
    adY = 0;
    _position();
    return std::string(ChipEvent::END_MOVE);
  }
  if (st == ChipState::FALL_DOWN || st == ChipState::MOVE_DOWN_TO_FALL_DOWN) {
    adY = 0;
    a = 1;
    _position();
    return std::string(ChipEvent::FALL);
  }
  if (st == ChipState::FALL_LEFT_DOWN || st == ChipState::FALL_RIGHT_DOWN) {
    adY = adx = 0;
    _position();
    return std::string(ChipEvent::FALL);
  }
  if (st == ChipState::MOVE_UP_TO_FALL_DOWN) {
    _ay = 0;
    setState(ChipState::MOVE_DOWN_TO_FALL_DOWN);
    return "";
  }
  if (st == ChipState::MOVE_SHOW) {
    a = s = 1;
    adY = 0;
    state = "";
    return "";
  }
  if (st == ChipState::LAND) {
    _ay = 0;
    p = 1;
    // The top of the bounce, where LAND_BACK begins: a quarter of the height, 15 for 60. Entering
    // LAND_BACK also sets p back to 0.
    adY = -_sizeY() / 4;
    setState(ChipState::LAND_BACK);
    return std::string(ChipEvent::BOUNCING);
  }
  if (st == ChipState::LAND_BACK) {
    _ay = 0;
    p = 1;
    adY = 0;
    return std::string(ChipEvent::LANDED);
  }
  if (st == ChipState::DESTROY) {
    s = a = 1;
    return "";
  }
  if (st == ChipState::LIE) {
    setState(ChipState::IDLE);
    return std::string(ChipEvent::LANDED);
  }
  if (st == ChipState::REPLACE) return _update_state();
  return "";
}

std::string TChip::update() {
  // A chip without a type is taken off at once: no score, power-up or sparks.
  if (!cd) return std::string(ChipEvent::DESTROYED);
  const int64_t now = MilliSecs();
  // _update_destroy() runs the shake itself, so leaving this on would advance it twice a frame.
  if (state == ChipState::DESTROY) specZatrzas = 0;
  if (specZatrzas && now > specZatrzas) {
    _updateZatrzas();
    if (eCount < 0) {
      eCount = 0;
      specZatrzas = 0;
    }
  }
  _position();
  _update_change();
  _update_tileFly();
  if (TM3Game* g = game(); g && g->settings) {
    xSpeed = g->settings->xSpeed;
    ySpeed = g->settings->ySpeed;
  }
  _update_picked();
  _update_powerUp();
  return _update_state();
}

// A slide brings the offset back to 0 and ends once it passes it. The state stays, so
// an ended slide reports "END_MOVE" every frame until the swap is resolved.
std::string TChip::_updateSlide(float& offset, float step, bool towardNegative) {
  if (towardNegative) {
    offset -= step;
    // The test is strict: from 60 in steps of 20 the offset goes 40, 20, 0, and only the fourth
    // frame, at -20, reports the end.
    if (offset < 0) {
      offset = 0;
      _position();
      return std::string(ChipEvent::END_MOVE);
    }
  } else {
    offset += step;
    if (offset > 0) {
      offset = 0;
      _position();
      return std::string(ChipEvent::END_MOVE);
    }
  }
  return "";
}

// The speed is at least 5, grows by ySpeed / 10 a frame at frameFactor 1 and is capped at one cell
// height. Reaching the cell does not clear it, so a chip sent on into another fall keeps its pace;
// LAND clears it. A chip still fading in takes its alpha from the speed: 15 with h = 60 gives
// 0.25.
std::string TChip::_updateFall() {
  const float f = frameFactor, h = _sizeY();
  if (a < 1 && h != 0) a = std::fabs(_ay / h);
  _ay = std::max(_ay, 5.0f);
  _ay += ySpeed / 10 * f;
  _ay = std::min(_ay, h);
  adY += _ay * f;
  if (adY > 0) {
    adY = 0;
    a = 1;
    _position();
    return std::string(ChipEvent::FALL);
  }
  return "";
}

// direction is -1 for left and 1 for right. adY alone decides the end; adx moves by the same
// amounts and is set to 0 with it, which drops any difference between cell width and height.
std::string TChip::_updateSideFall(float direction) {
  const float f = frameFactor, h = _sizeY();
  if (adY < 0 && a < 1 && h != 0) a = std::fabs(adY / h);
  _ay = std::max(_ay, 5.0f);
  _ay += ySpeed / 10 * f;
  _ay = std::min(_ay, h);
  adY += _ay * f;
  adx += direction * _ay * f;
  if (adY > 0) {
    adY = adx = 0;
    _position();
    return std::string(ChipEvent::FALL);
  }
  return "";
}

std::string TChip::_update_state() {
  const float f = frameFactor;
  const float slideX = xSpeed / 3 * f * 1.3f, slideY = ySpeed / 3 * f * 1.3f;
  // st refers to state itself, so a branch that changes the state must return at once, or the
  // tests after it would see the new one.
  const std::string& st = state;
  if (st.empty()) return "";
  if (st == ChipState::MOVE_LEFT) return _updateSlide(adx, slideX, true);
  if (st == ChipState::MOVE_RIGHT) return _updateSlide(adx, slideX, false);
  if (st == ChipState::MOVE_UP) return _updateSlide(adY, slideY, true);
  if (st == ChipState::MOVE_DOWN) return _updateSlide(adY, slideY, false);
  if (st == ChipState::MOVE_LEFT_UP || st == ChipState::MOVE_RIGHT_UP ||
      st == ChipState::MOVE_LEFT_DOWN || st == ChipState::MOVE_RIGHT_DOWN) {
    // Nothing enters the diagonal slides; should something do so, they move like
    // the straight ones instead of leaving the chip moving for ever.
    auto toward0 = [](float& v, float step) {
      if (v > 0) v = std::max(0.0f, v - step);
      if (v < 0) v = std::min(0.0f, v + step);
    };
    toward0(adx, slideX);
    toward0(adY, slideY);
    if (adx == 0 && adY == 0) {
      _position();
      return std::string(ChipEvent::END_MOVE);
    }
    return "";
  }
  if (st == ChipState::FALL_DOWN || st == ChipState::MOVE_DOWN_TO_FALL_DOWN) return _updateFall();
  if (st == ChipState::FALL_LEFT_DOWN) return _updateSideFall(-1);
  if (st == ChipState::FALL_RIGHT_DOWN) return _updateSideFall(1);
  if (st == ChipState::MOVE_UP_TO_FALL_DOWN) {
    // The turn is tested before the step, so the hop tops out without its last step.
    _ay += ySpeed / 18 * f;
    if (std::fabs(_ay) < 1) {
      _ay = 0;
      setState(ChipState::MOVE_DOWN_TO_FALL_DOWN);
      return "";
    }
    adY += _ay;
    return "";
  }
  if (st == ChipState::MOVE_SHOW) {
    a = 0;
    s = 1;
    adY = -_sizeY();
    // Written directly and not by setState(), whose entry action would add another row.
    state = std::string(ChipState::FALL_DOWN);
    return "";
  }
  if (st == ChipState::MOVE_SHOW_2) {
    a = 0;
    s = 1;
    state = std::string(ChipState::FALL_DOWN);
    return "";
  }
  if (st == ChipState::LAND) {
    _ay = 0;
    p = std::min(1.0f, p + 0.1f * f);
    adY = -(_sizeY() / 2 / 2) * SinD(90.0 * p);
    if (p >= 1) setState(ChipState::LAND_BACK);
    return std::string(ChipEvent::BOUNCING);
  }
  if (st == ChipState::LAND_BACK) {
    _ay = 0;
    p = std::min(1.0f, p + 0.1f * f);
    adY = -(_sizeY() / 2 / 2) * (1 - SinD(90.0 * p));
    return p >= 1 ? std::string(ChipEvent::LANDED) : "";
  }
  if (st == ChipState::DESTROY) return _update_destroy();
  if (st == ChipState::DESTROY_CHAIN) return _update_destroy_chain();
  if (st == ChipState::REPLACE) {
    if (_odpad) return "";
    state = "";
    return std::string(ChipEvent::CHECK_MATCH);
  }
  if (st == ChipState::LIE) {
    setState(ChipState::IDLE);
    return std::string(ChipEvent::LANDED);
  }
  return "";
}

// The cell's layer breaks under a destroyed chip, or (on a plain cell) only the chests
// of its neighbours.
void TChip::_breakCell() {
  if (!tile) return;
  if (tile->typeId() < 2)
    tile->DestroyNChests();
  else
    tile->matchHere(true);
}

// Waits for the delay and for a pending change of type, then shrinks or fades the chip, does the
// effects of the removal once, guarded by bylUsuwany, and reports DESTROYED when s has reached 0.
// It needs cd, which update() has tested.
std::string TChip::_update_destroy() {
  const int64_t now = MilliSecs();
  const float f = frameFactor;
  _updateZatrzas();
  if (now < startTime || docelowyChip) return "";
  if (cd->typ == PowerUpKind::SHUFFLE) {
    s -= 0.05f * f;
    a -= 0.05f * f;
  } else if (!toOdpad) {
    // The chip swells before it goes: s is 1.25 at destrA = 1/3, 1 at 2/3 and 0.75 at 1, while a
    // sinks from 1 to 0. Past 1, s is set to 0, which ends the removal below.
    destrA += 0.05f * f;
    s = 1 + 0.25f * SinD(270.0 * destrA);
    a = CosD(90.0 * destrA);
    if (destrA > 1) {
      destrA = 1;
      s = 0;
    }
  }
  ChipPtr keep = shared_from_this();
  if (bylUsuwany == 0 && destroyType == 0) {
    if (tile && tile->level && tile->dim) {
      for (int k = 0; k < 6; ++k)
        if (tile->level->powerUpId[k] == cd->id)
          BoardEffects().CreateFlyingRes(static_cast<int>(tile->dim->x),
                                         static_cast<int>(tile->dim->y), cd, k);
    }
    // Set before the calls, so that the block does not run twice should one of them lead back
    // here.
    bylUsuwany = 1;
    BoardSound::playDestroyChip();
    giveScore();
    if (isBonus()) POWERUP();
    _breakCell();
    bylUsuwany = 1;
  }
  if (now > destroyTime) {
    if (bylUsuwany == 0) {
      // Destructions with a kind (a board effect's hit): no score, no resources, no sound.
      if (isCoin()) {
        if (tile) BoardHost().UseCoin(tile);
        return "";
      }
      _breakCell();
      bylUsuwany = 1;
      if (isBonus() && inNormalPlay()) POWERUP();
    }
    destroyTime = now + 40;
  }
  if (toOdpad) {
    // The chip stays until the shake has used up its swings.
    if (eCount > 0) return "";
    if (tile) {
      auto copy = BoardEffects().CreateEraseOdpad(*tile, 0);
      tile->_flyingTile = nullptr;
      _odpad = copy;
      tile->_odpad = copy;
    }
    s = a = 0;
    return std::string(ChipEvent::DESTROYED);
  }
  if (s <= 0) {
    s = 0;
    return std::string(ChipEvent::DESTROYED);
  }
  return "";
}

// The cell loses its chain on the first frame after the delay; destrChain then falls from 1 by
// 0.05 a frame, about twenty frames, before END_CHAIN. The max() makes the test for exactly 0
// work.
std::string TChip::_update_destroy_chain() {
  const int64_t now = MilliSecs();
  if (now < startTime) return "";
  if (bylUsuwanyLancuch == 0) {
    if (tile) tile->destroyChain();
    bylUsuwanyLancuch = 1;
    BoardSound::playChainBreak();
  }
  destrChain = std::max(0.0f, destrChain - 0.05f * frameFactor);
  if (destrChain == 0) return std::string(ChipEvent::END_CHAIN);
  if (now > destroyTime) destroyTime = now + 40;
  return "";
}

void TChip::_update_change() {
  if (!docelowyChip) return;
  // cd stays the old type for about twenty frames, until changeP passes 1.
  changeP += 0.05f * frameFactor;
  if (changeP > 1) {
    cd = docelowyChip;
    a = 1;
    changeP = 0;
    docelowyChip = nullptr;
  }
}

void TChip::_update_tileFly() {
  if (!docelowyTile || !startDim || !endDim || !mDim) return;
  tileP = std::min(1.0f, tileP + 0.03f * frameFactor);
  const float t = tileP;
  // A quadratic curve with mDim as control point. With y 100 at both ends and 0 at mDim, t = 0.5
  // gives 100 - 100 + 50 = 50, so adY is -50.
  const float bx = startDim->x + 2 * t * (mDim->x - startDim->x) +
                   t * t * (startDim->x - 2 * mDim->x + endDim->x);
  const float by = startDim->y + 2 * t * (mDim->y - startDim->y) +
                   t * t * (startDim->y - 2 * mDim->y + endDim->y);
  adx = bx - startDim->x;
  adY = by - startDim->y;
  if (tileP >= 1) {
    // The chip belongs to its old cell until now, so the offsets are counted from startDim and
    // drop to 0 in the same step. Only the chip's own pointer moves; neither cell's chip is set
    // here.
    tile = docelowyTile;
    docelowyTile = nullptr;
    adx = adY = 0;
  }
}

// While picked, overP swings between 1 and -1 and overRot between 30 and -30 degrees; otherwise
// both return to 0. Comparing the floats for equality works because toward() clamps onto the
// target.
void TChip::_update_picked() {
  const float step = 0.05f * frameFactor;
  auto toward = [step](float& v, float target) {
    if (v < target)
      v = std::min(target, v + step);
    else if (v > target)
      v = std::max(target, v - step);
  };
  if (isPicked()) {
    if (doverP == 0) doverP = 1;
    if (overP == doverP) doverP = -doverP;
    toward(overP, doverP);
  } else {
    doverP = 0;
    toward(overP, 0);
  }
  overRot = 30 * SinD(90.0 * overP);
}

void TChip::_update_shaking(float speed, float factor) {
  if (shakeP == dShakeP) {
    dShakeP = -dShakeP;
    sasX = Rand(0, 1) ? 1.0f : -1.0f;
    sasY = Rand(0, 1) ? 1.0f : -1.0f;
  }
  const float step = 0.2f * speed * frameFactor;
  if (shakeP < dShakeP)
    shakeP = std::min(dShakeP, shakeP + step);
  else
    shakeP = std::max(dShakeP, shakeP - step);
  shakeP *= factor;
}

// Value and direction are shared by all chips, so each call moves the same pulse, whichever chip
// makes it.
void TChip::_update_over_Group() {
  static float direction = 1;
  overGroupValue += direction * 0.05f * frameFactor;
  if (overGroupValue >= 1) overGroupValue = 1, direction = -1;
  if (overGroupValue <= 0) overGroupValue = 0, direction = 1;
}

// Sets up seven swings of trzas from 0 to 1 and back, to begin after the delay. At speed 0.25 and
// frameFactor 1 a swing takes 4 + 4 frames, 56 in all.
void TChip::zatrzas(float power, float speed, int delay) {
  trzasStartTime = MilliSecs() + delay;
  shakePower = power;
  trzas = 0;
  dTrzas = 1;
  eCount = 7;
  dPosA = 1;
  trSpeed = speed;
  trzasPer = 0;
}

void TChip::_updateZatrzas() {
  if (MilliSecs() < trzasStartTime) return;
  const float f = frameFactor;
  trzasPer = std::min(1.0f, trzasPer + 0.015f * f);
  if (trzas < dTrzas) {
    trzas += trSpeed * f;
    if (trzas >= dTrzas) {
      trzas = dTrzas;
      dTrzas = 0;
      return;
    }
  } else if (trzas > dTrzas) {
    trzas -= trSpeed * f;
    if (trzas <= 0) {
      trzas = 0;
      eCount -= 1;
      shakeDir = Rand(0, 5);
      // After the last swing dTrzas stays 0, equal to trzas, so the swinging rests until zatrzas()
      // starts it again.
      if (eCount != 0) dTrzas = 1;
    }
  }
  if (posA < dPosA) {
    posA += 0.025f * f;
    if (posA >= 1) {
      posA = 1;
      dPosA = 0;
      return;
    }
  } else if (posA > dPosA) {
    posA = std::max(0.0f, posA - 0.025f * f);
  }
}

// Maps trzas onto a sine: 0 gives -shakePower, 0.5 gives 0 and 1 gives shakePower.
float TChip::getShakeX() const {
  if (trzas > 0.5f) return SinD((trzas - 0.5f) / 0.5f * 90.0) * shakePower;
  return -SinD((1 - trzas / 0.5f) * 90.0) * shakePower;
}

std::string TChip::getMoveReverse() const {
  const std::string st = UpperCase(state);
  if (st == ChipState::MOVE_LEFT) return std::string(ChipState::MOVE_RIGHT);
  if (st == ChipState::MOVE_RIGHT) return std::string(ChipState::MOVE_LEFT);
  if (st == ChipState::MOVE_UP) return std::string(ChipState::MOVE_DOWN);
  if (st == ChipState::MOVE_DOWN) return std::string(ChipState::MOVE_UP);
  return "";
}

// Only the four straight slides have a reverse; in other states back is empty and the chip is put
// at rest, unless it is being destroyed. A reversed slide starts a full cell away, wherever the
// first one had got to.
void TChip::reverse() {
  const std::string back = getMoveReverse();
  if (state != back) setState(back);
}

// Actions.

void TChip::destroy(int delay) {
  if (docelowyChip) return;
  const int64_t now = MilliSecs();
  if (cd && cd->puzzleChip) {
    // A puzzle chip is never destroyed: its cell's layer breaks instead.
    if (tile) {
      tile->matchHere(true);
      if (tile->chain) destroyChain(delay);
    }
    return;
  }
  if (state == ChipState::DESTROY) return;
  if (tile && tile->chain) {
    if (!isBonus()) {
      destroyChain(delay);
      return;
    }
    tile->destroyChain();
    bylUsuwanyLancuch = 1;
    BoardSound::playChainBreak();
  }
  setState(ChipState::DESTROY);
  bylUsuwany = 0;
  startTime = now + delay;
  destroyTime = 0;
  TM3Game* g = game();
  if (g && g->pickedTile && g->pickedTile == tile) g->pickedTile = nullptr;
}

// The host hears of the broken chain now, while the cell keeps it until the delay is over and
// _update_destroy_chain() runs.
void TChip::destroyChain(int delay) {
  startTime = MilliSecs() + delay;
  destrChain = 1;
  bylUsuwanyLancuch = 0;
  setState(ChipState::DESTROY_CHAIN);
  BoardHost().ChainBroken();
}

void TChip::FinishChanging() {
  if (docelowyChip) cd = docelowyChip;
  changeP = 0;
  docelowyChip = nullptr;
}

// The first change wins and others are ignored until it ends. Until _update_change() or
// FinishChanging() clears docelowyChip, the chip cannot match and destroy() does nothing.
void TChip::changeTo(const ChipDataPtr& type, bool glow) {
  if (docelowyChip || !type) return;
  if (type->id == ChipId::COIN) BoardSound::playMySound(std::string(BoardSoundId::COIN_APPEAR));
  docelowyChip = type;
  changeP = 0;
  if (glow && tile && tile->dim) BoardEffects().EmitChangeGlow(tile->dim->x, tile->dim->y, type->getRGB());
}

// The control point lies halfway in x, 200 for a flight from 100 to 300, and at y 600 or 0 by
// chance. Setting docelowyTile makes isMoving() true until the flight ends.
void TChip::flyToTile(TTile* target) {
  if (!tile || !target || !tile->dim || !target->dim) return;
  const int x0 = static_cast<int>(tile->dim->x), y0 = static_cast<int>(tile->dim->y);
  const int x1 = static_cast<int>(target->dim->x), y1 = static_cast<int>(target->dim->y);
  startDim = NewDim(x0, y0);
  endDim = NewDim(x1, y1);
  mDim = NewDim(x0 + (x1 - x0) / 2, Rand(0, 1) ? 600 : 0);
  docelowyTile = target;
  tileP = 0;
}

// Gives at most one burst of 7 + 15 = 22 sparks per 25 milliseconds, however often it is called.
void TChip::generateDestroyParticlesNormal(int /*n*/) {
  const int64_t now = MilliSecs();
  if (now <= partTime) return;
  partTime = now + 25;
  if (!cd || !tile || !tile->dim) return;
  const float x = tile->dim->x, y = tile->dim->y;
  auto at = [](float v) { return v + Rand(-10, 10); };
  for (int k = 0; k < 7; ++k) BoardEffects().EmitChipDestroySpark2(at(x), at(y), cd->getRGB(), -1000);
  for (int k = 0; k < 11 + 4; ++k) BoardEffects().EmitChipDestroySpark(at(x), at(y), cd->getRGB(), -1000);
}
