/*
 * Carries out the board-wide effects: each walks a line, a square or rings of cells around a
 * centre, or draws random pairs, and burns, lifts, shakes or swaps the chips it meets. The fire,
 * bomb, suction and rotation passes hand coins to UseCoin and complete a pending change to a bonus
 * chip before they act on the chip. Delays that grow with distance, or with the number of chips
 * already taken, make an effect spread. Suction and rotation put chips on carriers held by
 * BoardEffects, while the shuffle leaves its pairs in listaPar, which _drawPaires draws.
 */
#include <algorithm>
#include <cmath>
#include <iostream>

#include "board/BoardStates.h"
#include "board/TBoardEffects.h"
#include "board/TBoardHost.h"
#include "board/TM3Game.h"
#include "platform/Clock.h"
#include "platform/Random.h"

// The board-wide effects of bonus chips and power-ups. Coins caught by an effect are
// cashed through the in-game screen instead of being destroyed.

namespace {
// Radians per degree: multiply by it for the trigonometric calls, divide by it to get degrees
// back.
constexpr double DEG = 3.14159265358979323846 / 180.0;

void UseCoin(TTile* cell) {
  BoardHost().UseCoin(cell);
}

// Distance and angle in degrees from the centre to the cell's position.
void Polar(float cx, float cy, const TTile& cell, float& distance, float& angle) {
  // A cell without a position counts as lying on the centre, which gives distance 0 and angle 0.
  const float dx = cell.dim ? cell.dim->x - cx : 0, dy = cell.dim ? cell.dim->y - cy : 0;
  distance = std::hypot(dx, dy);
  angle = static_cast<float>(std::atan2(dy, dx) / DEG);
}
}  // namespace

// Only a change to a bonus chip, with an id above BONUS_BASE, is completed; a change to an
// ordinary chip is left alone. CROSS2, SUCK and ROTATE_TILE call this before asking isBonus, so a
// chip that is about to be a bonus fires as one instead of going as a plain chip.
void TM3Game::_finishBonusChange(TChip& chip) {
  if (chip.docelowyChip && chip.docelowyChip->id > ChipId::BONUS_BASE) chip.FinishChanging();
}

std::vector<TTile*> TM3Game::_squareCells(int row, int col, int r) const {
  std::vector<TTile*> out;
  if (!level) return out;
  for (int i = row - r; i <= row + r; ++i)
    for (int j = col - r; j <= col + r; ++j) {
      // Away from the edges, r = 2 gives 21 of the 25 cells, while r = 1 keeps all nine.
      if (r > 1 && std::abs(i - row) == r && std::abs(j - col) == r) continue;
      if (TTile* cell = level->inside(i, j) ? level->getTile(i, j) : nullptr) out.push_back(cell);
    }
  return out;
}

// Lines of fire: the cells at distance i burn after i x 100 ms.

void TM3Game::CROSS_HORIZONTAL(int row, int col, int n) {
  for (int i = 1; i <= n; ++i) {
    CROSS2(row, col - i, i * 100, 0, 36);
    CROSS2(row, col + i, i * 100, 0, 36);
  }
}

// Unlike the horizontal line, the start value moves on by 36 with each cell outward, so n = 3
// gives 0, 36 and 72, the same above and below the centre.
void TM3Game::CROSS_VERTICAL(int row, int col, int n) {
  float start = 0;
  for (int i = 1; i <= n; ++i) {
    CROSS2(row - i, col, i * 100, start, 36);
    CROSS2(row + i, col, i * 100, start, 36);
    start += 36;
  }
}

// Burns one cell of a fire line. Positions outside the grid and cells without a chip are skipped,
// so the callers may run their lines past the edge.
void TM3Game::CROSS2(int row, int col, int delay, float start, float step) {
  if (!level || !level->inside(row, col)) return;
  TTile* cell = level->getTile(row, col);
  if (!cell || !cell->chip) return;
  ChipPtr chip = cell->chip;
  _finishBonusChange(*chip);
  // The coin test comes before the cell's fire values are set, so a coin leaves the cell without
  // stPer or perRoute being touched.
  if (chip->isCoin()) {
    UseCoin(cell);
    return;
  }
  cell->stPer = start;
  cell->perRoute = step;
  if (chip->isBonus()) {
    chip->destroy(0);  // it fires in its turn, at once
  } else {
    chip->zatrzas(Rand(1, 2) == 1 ? 8.0f : -8.0f, 0.3f, 0);
    chip->toOdpad = 1;
  }
  chip->destroy(delay);
  // The shake begins halfway to the burning: at distance 4 the chip burns after 400 ms and shakes
  // from 200 ms on.
  chip->trzasStartTime = MilliSecs() + static_cast<int64_t>(delay * 0.5);
}

// The cross-fire chip itself falls off its cell; the cell is refilled from above later.
void TM3Game::CROSS_FAKE(TTile* cell) {
  if (!cell) return;
  // The falling copy is made from the cell, so it has to be created while the chip is still in
  // place.
  auto copy = BoardEffects().CreateEraseOdpad(*cell, 1000);
  cell->chip = nullptr;
  cell->_odpad = copy;
  cell->_flyingTile = nullptr;
  std::cout << "FAKE - " << cell->r << ", " << cell->c << '\n';
}

// The bomb: every cell of its square after 50 ms per cell of distance, with no score.

void TM3Game::BOMB(int row, int col, int r) {
  for (TTile* cell : _squareCells(row, col, r)) {
    // A chest takes the whole hit, and a chip in the same cell is not touched.
    if (cell->chest) {
      cell->destroyChest();
      continue;
    }
    if (cell->chip) {
      _finishBonusChange(*cell->chip);
      // CROSS would cash the coin as well, but only after scattering the cell's particles, so it
      // is caught here first.
      if (cell->chip->isCoin()) {
        UseCoin(cell);
        continue;
      }
    }
    const double distance = std::hypot(cell->r - row, cell->c - col);
    // The distance is cut to a whole number before it is multiplied: a diagonal neighbour at 1.41
    // waits 50 ms like a straight one, and a cell two rows and one column away, at 2.24, waits 100
    // ms.
    CROSS(cell->r, cell->c, static_cast<int>(distance) * 50, 3);
  }
}

void TM3Game::CROSS(int row, int col, int delay, int particles) {
  if (!level || !level->inside(row, col)) return;
  TTile* cell = level->getTile(row, col);
  if (!cell) return;
  // Particles come from an existing cell even when it holds no chip, so the blast also shows over
  // gaps.
  if (cell->exists()) cell->generateDestroyParticles(delay, particles);
  if (!cell->chip) return;
  ChipPtr chip = cell->chip;
  _finishBonusChange(*chip);
  if (chip->isCoin()) {
    UseCoin(cell);
    return;
  }
  chip->setDestroyType(5);
  chip->destroy(delay);
}

// The shuffle: random pairs of chips fly to each other's cells.

void TM3Game::SHUFFLE(int n) {
  for (const M3ParaPtr& pair : createChipsRandomPaires(createChipsList(), n)) {
    // Both cells are read before either chip takes off, so the second flight does not depend on
    // what the first does to the links.
    TTile* first = pair->c1->tile;
    TTile* second = pair->c2->tile;
    pair->c1->flyToTile(second);
    // A chip paired with itself is sent only once, to its own cell.
    if (pair->c2 != pair->c1) pair->c2->flyToTile(first);
    listaPar.push_back(pair);
  }
}

// The first chip of a pair stays in the list until its partner is drawn, so it may be
// drawn again and fly to its own cell.
std::vector<M3ParaPtr> TM3Game::createChipsRandomPaires(std::vector<ChipPtr> chips, int n) const {
  // An even draw picks the first chip and the following odd draw completes the pair and removes
  // both. With three chips and n = 2, a first pair of two different chips leaves one, which is
  // then paired with itself. Once the list is empty the remaining draws do nothing, so fewer than
  // n pairs may come back.
  std::vector<M3ParaPtr> pairs;
  ChipPtr held;
  for (int draw = 0; draw < 2 * n; ++draw) {
    if (chips.empty()) continue;
    const int k = Rand(1, static_cast<int>(chips.size())) - 1;
    if (draw % 2 == 0) {
      held = chips[k];
      continue;
    }
    auto pair = std::make_shared<TM3Para>();
    pair->c1 = held;
    pair->c2 = chips[k];
    pairs.push_back(pair);
    for (const ChipPtr& gone : {pair->c1, pair->c2}) {
      auto it = std::find(chips.begin(), chips.end(), gone);
      if (it != chips.end()) chips.erase(it);
    }
    held = nullptr;
  }
  return pairs;
}

// Suction: the chips of the square spiral into the centre, 10 ms apart.
void TM3Game::SUCK(int row, int col, int r) {
  if (!level || !level->inside(row, col)) return;
  TTile* centre = level->getTile(row, col);
  if (!centre || !centre->dim) return;
  const float cx = centre->dim->x, cy = centre->dim->y;
  int delay = 0;
  for (TTile* cell : _squareCells(row, col, r)) {
    if (!cell->chip) continue;
    ChipPtr chip = cell->chip;
    _finishBonusChange(*chip);
    if (chip->isCoin()) {
      UseCoin(cell);
      continue;
    }
    if (chip->isBonus()) {
      chip->destroy(0);
      continue;
    }
    float distance = 0, angle = 0;
    Polar(cx, cy, *cell, distance, angle);
    // The polar position of the cell seen from the centre is where the carrier starts its way in.
    auto carrier = BoardEffects().CreateFlyingChip(*cell, static_cast<int>(cx), static_cast<int>(cy), distance,
                                                   angle, delay);
    // When destroyChain reports that a chain took the hit, the chip stays in its cell: the carrier
    // just made is taken back and the delay does not advance, so the chips that do fly keep their
    // even 10 ms spacing.
    if (cell->destroyChain()) {
      BoardEffects().RemoveFlyingChip(carrier);
      chip->_flyingChip = nullptr;
    } else {
      delay += 10;
    }
  }
}

// Rotation: the cells at distance i in the four directions start after i x 150 ms.
void TM3Game::ROTATE(int row, int col, int n) {
  if (!level || !level->inside(row, col)) return;
  TTile* centre = level->getTile(row, col);
  if (!centre || !centre->dim) return;
  const int x = static_cast<int>(centre->dim->x), y = static_cast<int>(centre->dim->y);
  for (int i = 1; i <= n; ++i) {
    ROTATE_TILE(x, y, row, col + i, i * 150);
    ROTATE_TILE(x, y, row, col - i, i * 150);
    ROTATE_TILE(x, y, row + i, col, i * 150);
    ROTATE_TILE(x, y, row - i, col, i * 150);
  }
}

void TM3Game::ROTATE_TILE(int x, int y, int row, int col, int delay) {
  if (!level || !level->inside(row, col)) return;
  TTile* cell = level->getTile(row, col);
  if (!cell || !cell->chip) return;
  ChipPtr chip = cell->chip;
  if (chip->isCoin()) {
    UseCoin(cell);
    return;
  }
  _finishBonusChange(*chip);
  float distance = 0, angle = 0;
  Polar(static_cast<float>(x), static_cast<float>(y), *cell, distance, angle);
  auto carrier = BoardEffects().CreateFlyingChip(*cell, x, y, distance, angle, delay);
  // Undoes the lift for a chip that will not orbit: the carrier is removed and the chip's own link
  // to it is cleared, since a leftover link would still mark the chip as flying.
  auto letGo = [&] {
    BoardEffects().RemoveFlyingChip(carrier);
    chip->_flyingChip = nullptr;
  };
  // Only one thing happens per cell, in this order: a chain breaks, a bonus chip fires, a chest is
  // hit, and only a chip free of all three goes into orbit.
  if (cell->destroyChain()) {
    letGo();
  } else if (chip->isBonus()) {
    chip->destroy(0);
    letGo();
  } else if (cell->chest) {
    cell->destroyChest();
    letGo();
  } else {
    cell->waitForEraseByRotate = 1;
    if (carrier) BoardEffects().OrbitFlyingChip(*carrier, static_cast<int>(angle));
  }
}

// Walks rings 1 to rings + 1 degree by degree. Because the offsets are cut toward zero, a cell is
// visited many times, also by neighbouring rings, and its end and start times come from the last
// visit.
void TM3Game::SHAKE_CHIPS(int row, int col, int duration, int rings) {
  if (!level) return;
  const int64_t now = MilliSecs();
  for (int i = 1; i <= rings + 1; ++i)
    for (int a = 0; a <= 360; ++a) {
      const int rr = row + static_cast<int>(i * std::sin(a * DEG));
      const int cc = col + static_cast<int>(i * std::cos(a * DEG));
      TTile* cell = level->inside(rr, cc) ? level->getTile(rr, cc) : nullptr;
      if (!cell || !cell->chip || cell->chip->state == ChipState::DESTROY || cell->chip->eCount != 0) continue;
      // The strength fades outward: with rings = 3 the factors are 0.75, 0.5, 0.25 and 0, so the
      // outermost ring gets a shake of zero strength.
      const float f = 1 - static_cast<float>(i) / static_cast<float>(rings + 1);
      TChip& chip = *cell->chip;
      chip.zatrzas(Rand(0, 1) ? 5 * f : -5 * f, 0.3f, 0);
      chip.specZatrzas = now + duration;
      chip.trzasStartTime = now + i * 50;
    }
}

// Area queries and the selections that only they serve.

std::vector<ChipPtr> TM3Game::getChipsSQR(int row, int col, int r) const {
  std::vector<ChipPtr> out;
  for (int i = row - r; i <= row + r; ++i)
    for (int j = col - r; j <= col + r; ++j)
      if (ChipPtr chip = getChipByPos(i, j)) out.push_back(chip);
  return out;
}

std::vector<ChipPtr> TM3Game::getAllChipsLikeThis(const ChipDataPtr& type) const {
  std::vector<ChipPtr> out;
  // Chips are compared by their shared type record, not by id. The test of type keeps a null type
  // from matching chips that have no record.
  for (const ChipPtr& chip : getAllChips())
    if (type && chip->cd == type) out.push_back(chip);
  return out;
}

void TM3Game::destroyChipsLikeThisOne(TTile* cell, int kind) {
  if (!cell || !cell->chip) return;
  std::vector<ChipPtr> like = getAllChipsLikeThis(cell->chip->cd);
  const int percent = kind == 1 ? 30 : kind == 2 ? 50 : kind == 3 ? 100 : 0;
  // The share is rounded down: of 7 like chips, kind 1 destroys 2, kind 2 destroys 3 and kind 3
  // all 7. Another kind gives 0 percent and destroys nothing.
  const int count = static_cast<int>(like.size()) * percent / 100;
  for (int k = 0; k < count && !like.empty(); ++k) {
    const int pick = Rand(1, static_cast<int>(like.size())) - 1;
    ChipPtr chip = like[pick];
    like.erase(like.begin() + pick);
    chip->destroy(0);
  }
}

void TM3Game::changeChipsOnThisOne(TTile* cell, int r) {
  if (!cell || !cell->chip) return;
  // The type is kept in its own pointer because the square contains the cell's own chip, which
  // goes through changeTo with the rest.
  const ChipDataPtr type = cell->chip->cd;
  for (const ChipPtr& chip : getChipsSQR(cell->r, cell->c, r)) chip->changeTo(type, true);
}

// The selection is drawn and then let go: no chip is affected.
void TM3Game::destroyRandomChips(int kind) {
  const int count = kind == 1 ? 5 : kind == 2 ? 10 : kind == 3 ? 15 : 0;
  std::vector<ChipPtr> chips = getAllChips();
  for (int k = 0; k < count && !chips.empty(); ++k) chips.erase(chips.begin() + Rand(1, static_cast<int>(chips.size())) - 1);
}
